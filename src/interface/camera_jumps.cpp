// Storage of the camera-jump list.
#include "interface/camera_jumps.h"

TList<yJump> JumpList;

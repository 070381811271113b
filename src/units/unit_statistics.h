// The statistics a new yUnit receives from its class code.
#pragma once

# Announcer voice clips of the three houses and the house-selection calls, spoken by espeak-ng.
from audio import Work, finish_wav, process, speak
from catalogue import HOUSE_LETTERS, HOUSE_SELECT, VOICE_WORDS

ORIGIN = "tools/assetgen/voices.py"

# What each clip says; the announcer strings clips together ("Valorne" "harvester" "deployed").
# Spellings are phonetic where the speech engine would stumble over a name.
WORDS = {
    "valo": "Valorne", "drask": "Draskar", "qirell": "Kirell", "vorh": "Vorhask", "sandborn": "Sandborn",
    "merc": "Mercenary", "warning": "Warning!", "unit": "unit", "apprch": "approaching", "enemy": "enemy",
    "arrive": "has arrived", "field": "Spice field", "bloom": "Spice blow", "located": "located",
    "attack": "Base is under attack!", "deploy": "deployed", "launch": "launched", "harvest": "Harvester",
    "frigate": "Starport frigate", "missile": "missile", "off": "deactivated", "on": "activated",
    "wormy": "Wormsign", "struct": "Structure", "sabot": "Saboteur", "vehicle": "Vehicle", "north": "North",
    "south": "South", "east": "East", "west": "West", "radar": "Radar", "repair": "repaired",
    "const": "Construction complete.", "destroy": "destroyed", "lose": "You have failed your mission.",
    "win": "You have completed your mission.",
}

# One announcer per house: voice, words per minute, pitch, and a touch of colour on the line.
ANNOUNCERS = {
    "v": ("en-us+m3", 150, 48, ["bass", "+3", "treble", "+2"]),
    "d": ("en+f3", 140, 36, ["overdrive", "4", "lowpass", "5000"]),
    "q": ("en-us+robosoft", 165, 62, ["highpass", "180", "chorus", "0.7", "0.8", "40", "0.3", "0.25", "2", "-t"]),
}

SELECT_TEXT = {"mvalo": "House Valorne", "mdrask": "House Draskar", "mqirell": "House Kirell"}


def clip(letter, text, name):
    voice, speed, pitch, colour = ANNOUNCERS[letter]
    w = Work()
    try:
        src = process(w, speak(w, text, voice, speed, pitch), colour)
        finish_wav(w, src, name, ORIGIN)
    finally:
        w.close()


def generate():
    assert set(WORDS) == set(VOICE_WORDS)
    for letter in HOUSE_LETTERS:
        for word in VOICE_WORDS:
            clip(letter, WORDS[word], "voices\\EN\\%s%s.wav" % (letter, word))
    for letter, name in zip(HOUSE_LETTERS, HOUSE_SELECT):
        clip(letter, SELECT_TEXT[name], "voices\\EN\\House Select\\%s.wav" % name)

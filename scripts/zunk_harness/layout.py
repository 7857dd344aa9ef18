"""The game window's layout in client coordinates, from one table: the
controls as ui/TForm1.cpp makes them (caption, place, hint), and every area
the harness looks at or points to derived from it.

Labels size themselves to their text from their top-left corner, so a
label's rectangle here is where it starts; the areas that watch a label
reach as far as its text can grow.
"""

from typing import NamedTuple

# The window's caption.
TITLE = "ZUNK!!!"
CLIENT_W, CLIENT_H = 689, 478
# Where the window asks to be put: the outer top-left of its frame.
POSITION = (185, 196)


class Control(NamedTuple):
    caption: str
    rect: tuple  # x, y, width, height
    hint: str = ""  # what shows when the pointer rests on it; none when empty


# The window definition's controls (TForm1.cpp), by what they are.
CONTROLS = {
    "missed": Control("LOOSE!", (24, 11, 65, 17), "Упущено добычи"),  # Label1
    "hits": Control("HIT", (144, 11, 33, 17), "Убито птиц"),  # Label2
    "verdict": Control(" ", (152, 128, 14, 27)),  # Label3
    "clock": Control("0:00", (316, 12, 65, 31), "Времени осталось"),  # Label4
    "score": Control("SCORES=0", (510, 11, 92, 17),
                     "Очки - чем быстрее птица, тем больше. Итоговые очки уменьшаются "
                     "на количество упущеных птиц."),  # Label5
    "start": Control("START", (48, 428, 145, 25)),  # Button1
    "pause": Control("PAUSE", (272, 428, 153, 25)),  # Button2
    "exit": Control("EXIT", (496, 428, 153, 25)),  # Button3
    "novice": Control("NOVICE", (272, 184, 169, 25), "Легкий уровень сложности"),  # RadioButton1
    "hunter": Control("HUNTER", (272, 208, 169, 25), "Средний уровень сложности"),  # RadioButton2
    "sniper": Control("SNIPER", (272, 232, 169, 25), "Тяжелый уровень сложности"),  # RadioButton3
}
# Each kind in the order of its number (Label1..Label5, ...).
LABELS = ("missed", "hits", "verdict", "clock", "score")
BUTTONS = ("start", "pause", "exit")
LEVELS = ("novice", "hunter", "sniper")
# The birds where the window definition puts them (Image1..Image3); a first
# game starts them at these heights.
BIRDS = ((592, 72, 73, 33), (584, 120, 73, 33), (616, 176, 73, 33))

START_BUTTON = CONTROLS["start"].rect
PAUSE_BUTTON = CONTROLS["pause"].rect
EXIT_BUTTON = CONTROLS["exit"].rect
RADIO_HUNTER = CONTROLS["hunter"].rect
RADIO_SNIPER = CONTROLS["sniper"].rect
HINTED = tuple(c.rect for c in CONTROLS.values() if c.hint)

BIRD_SIZE = BIRDS[0][2:]
BIRD_TOPS = tuple(rect[1] for rect in BIRDS)
# The band of every height a bird flies at, from the top row free of labels.
_LABEL_ROWS_END = 30
BIRD_AREA = (0, _LABEL_ROWS_END, CLIENT_W, 233)

# The counters' and the clock's rows above the highest bird, each reaching
# up to the next label so that its text may grow to the right.
_TOP_ROWS = (6, _LABEL_ROWS_END - 6)
HIT_AREA = (CONTROLS["hits"].rect[0] - 4, _TOP_ROWS[0], 160, _TOP_ROWS[1])
SCORE_AREA = (CONTROLS["score"].rect[0] - 5, _TOP_ROWS[0],
              CLIENT_W - CONTROLS["score"].rect[0] + 5, _TOP_ROWS[1])
# The clock's text, 0:00 and then 0:59 down, lies within its label's
# rectangle (on Xvfb its glyphs cover 317..373 x 17..34).
CLOCK_AREA = CONTROLS["clock"].rect
# Where the verdict is written at the end of a game: from the verdict
# label's corner to the right edge.
VERDICT_CORNER = CONTROLS["verdict"].rect[:2]

# A point on the score label's text, which shows its hint.
HINT_POINT = (CONTROLS["score"].rect[0] + 10, CONTROLS["score"].rect[1] + 7)
# Points of the sky below the birds' heights, where no control is and no
# hint shows: the pointer rests on the first between actions; no bird comes
# near the left edge early in a game.
SKY_POINT = (100, 300)
OPEN_SKY = (300, 300)
LEFT_SKY = (60, 300)


def center(rect):
    x, y, w, h = rect
    return x + w // 2, y + h // 2

"""The source tree's folders and files the harness reads from."""

import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# The folder of the game's own frame files (rules.FRAME_NAMES).
FRAME_FOLDER = os.path.join(ROOT, "assets", "frames")
SCRIPTS = os.path.join(ROOT, "scripts")
WINE_RUN = os.path.join(SCRIPTS, "wine-run")

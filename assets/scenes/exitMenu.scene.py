# The exit dialog: the panel of _exit_panel.py on a root that the game places at the
# screen's centre (480, 320). Animations "exitIn" and "exitOut".
from assetgen.scene import Scene

from _exit_panel import add_exit_panel


def build():
    s = Scene("exitMenu")
    add_exit_panel(s, s.root, "", 0)
    return s

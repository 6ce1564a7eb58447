"""The exit panel shared by exitMenu.csb and mainAd.csb.

Nodes (under `parent`): "dim" (the darkened game behind) and "text", the panel, whose
children are the buttons "yes", "no", "rateus", the two app tiles "exitAd_0" and "exitAd_1"
(hidden: the game shows them with the downloaded exit picture) and "noApps" (shown in their
place otherwise). All of them are in the panel's own space, origin at its bottom left.

Animations: "exitIn" (the panel drops in, the game darkens) and "exitOut" (back up). At
frame 0, and after "exitOut", the panel waits above the screen and the dim is clear.
"""

P = "exitMenu/"
PANEL_OPEN = (0, 0)
PANEL_CLOSED = (0, 800)  # above the screen (the root sits at the screen's centre)
DIM_OPACITY = 150


def add_exit_panel(scene, parent, prefix, z, first=0):
    """Adds the panel under `parent` (path `prefix`, "" for the root) and its animations,
    which take frames first..first + 50 of the timeline."""
    dim = parent.sprite("dim", P + "dim.png", pos=(0, 0), scale=10, opacity=0, z=z)
    text = parent.sprite("text", P + "panel.png", pos=PANEL_CLOSED, z=z + 1)
    text.sprite("exitAd_0", P + "tile.png", pos=(165, 245), scale=0.7, visible=False)
    text.sprite("exitAd_1", P + "tile.png", pos=(435, 245), scale=0.7, visible=False)
    text.sprite("noApps", P + "noApps.png", pos=(300, 245))
    text.sprite("rateus", P + "rateus.png", pos=(300, 130))
    text.sprite("yes", P + "yes.png", pos=(150, 55))
    text.sprite("no", P + "no.png", pos=(450, 55))

    t = scene.timeline
    path = (prefix + "/" if prefix else "")
    f = first
    t.anim("exitIn", f, f + 20)
    t.keys(path + "text", "position", [(f, PANEL_CLOSED, "backOut"), (f + 20, PANEL_OPEN),
                                       (f + 30, PANEL_OPEN, "backIn"), (f + 50, PANEL_CLOSED)])
    t.keys(path + "dim", "opacity", [(f, 0), (f + 12, DIM_OPACITY), (f + 30, DIM_OPACITY), (f + 50, 0)])
    t.anim("exitOut", f + 30, f + 50)
    return dim, text

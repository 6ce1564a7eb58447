# The make-up level (level 4): the heroine at her lit mirror, a dressing table in front of her.
#
#   bg            the wall and the mirror (960 x 640, so its children are placed in screen points)
#     girl        MakeUp_girl.csb, her portrait
#     shelve_5    the dressing table
#     btn_0..4    the five make-up kinds on the table: lips, lenses, brows, eye shade, eye shine
#   grid          the item grid on the left (hidden until a kind is chosen); the level adds the
#                 twelve icons of each kind to it at (43, 315), (43, 196), (43, 82)
#     gridPanel   its panel
#     arrowup     next page (above the icons)      arrowDown  previous page (below them)
#
# Timeline: "btns" 0-150, the invitation loop of the five buttons: each swells in turn.
# The level's buttons (home, sound, next, capture) stand on the rail at the right (x 910).
from assetgen.scene import Scene

R = "MakeUpRoom/"
BUTTONS_Y = 66
BUTTONS_X = (260, 380, 500, 620, 740)


def build():
    s = Scene("MakeUp", size=(960, 640))
    bg = s.root.sprite("bg", R + "bg.png", pos=(480, 320), z=0)
    bg.file("girl", "MakeUp_girl.csb", pos=(500, 0), z=1)
    bg.sprite("shelve_5", R + "shelve_5.png", pos=(500, 60), z=2)
    for i, x in enumerate(BUTTONS_X):
        bg.sprite(f"btn_{i}", R + f"btn_{i}.png", pos=(x, BUTTONS_Y), z=3)
    grid = s.root.node("grid", pos=(28, 110), visible=False, z=3)
    grid.sprite("gridPanel", R + "gridPanel.png", pos=(43, 205), z=0)
    grid.sprite("arrowup", R + "arrowup.png", pos=(43, 396), z=4)
    grid.sprite("arrowDown", R + "arrowDown.png", pos=(43, 8), z=4)

    t = s.timeline
    t.anim("btns", 0, 150)
    for i in range(5):
        t.pulse(f"bg/btn_{i}", 20 * i, 20 * i + 40, amount=0.14)
        if 20 * i > 0:
            t.set(f"bg/btn_{i}", 0, scale=1)
        t.set(f"bg/btn_{i}", 150, scale=1)
    return s

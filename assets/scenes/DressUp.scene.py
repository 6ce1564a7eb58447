# The dress-up level (level 5): the heroine in her bedroom, dressing for the gym.
#
#   bg            the room (960 x 640, so its children are placed in screen points; global
#                 z-order -2, so that the back half of her hoop can pass behind her)
#     grid1       the wardrobe at the right
#     btn_0..4    the five kinds in it: tops, trousers, shoes, dumbbells, hula hoops
#   girl          DressUp_girl.csb, standing on the rug
#   grid          the item grid on the left (hidden until a kind is chosen); the level adds the
#                 twelve icons of each kind at (88, 314), (88, 206), (88, 86)
#     gridPanel   its panel
#     up          next page (above the icons)       down   previous page (below them)
#
# The wardrobe and its buttons wait off-screen at the right until "items_in" brings them.
# Timeline: "items_in" 0-60 (the wardrobe slides in, the buttons after it, one by one);
# "items_ready" 70-190 (the invitation loop: each button swells in turn).
# The level's buttons (home, sound, next, capture) stand in a row at the bottom right.
from assetgen.scene import Scene

R = "DressUpRoom/"
X = 875
OUT_X = 1060
BUTTON_Y = (560, 460, 360, 260, 160)


def build():
    s = Scene("DressUp", size=(960, 640))
    bg = s.root.sprite("bg", R + "bg.png", pos=(480, 320), gz=-2, z=0)
    bg.sprite("grid1", R + "grid1.png", pos=(OUT_X, 360), z=2)
    for i, y in enumerate(BUTTON_Y):
        bg.sprite(f"btn_{i}", R + f"btn_{i}.png", pos=(OUT_X, y), z=3)
    s.root.file("girl", "DressUp_girl.csb", pos=(480, 0), z=2)
    grid = s.root.node("grid", pos=(10, 110), visible=False, z=3)
    grid.sprite("gridPanel", R + "gridPanel.png", pos=(88, 205), z=0)
    grid.sprite("up", R + "up.png", pos=(88, 398), z=4)
    grid.sprite("down", R + "down.png", pos=(88, 8), z=4)

    t = s.timeline
    t.anim("items_in", 0, 60)
    t.move("bg/grid1", 0, 20, (X, 360), frm=(OUT_X, 360), ease="cubicOut")
    for i, y in enumerate(BUTTON_Y):
        t.move(f"bg/btn_{i}", 10 + 8 * i, 28 + 8 * i, (X, y), frm=(OUT_X, y), ease="backOut")
        t.set(f"bg/btn_{i}", 0, position=(OUT_X, y))
        t.set(f"bg/btn_{i}", 60, position=(X, y))
    t.set("bg/grid1", 60, position=(X, 360))
    t.anim("items_ready", 70, 190)
    for i in range(5):
        t.pulse(f"bg/btn_{i}", 70 + 20 * i, 110 + 20 * i, amount=0.14)
        if i:
            t.set(f"bg/btn_{i}", 70, scale=1)
        t.set(f"bg/btn_{i}", 190, scale=1)
    return s

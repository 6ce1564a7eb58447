# The level-up popup: a dimmer over the level, the title board "popup" with its caption
# "Text", the reward shelf "RewardBack/back" with the eight small rewards "Smallitem0" ..
# "Smallitem7", the prize "RewardToy", the star and heart bursts ("star", "heart0", "heart1",
# stopped) and the buttons "home", "replay", "next_btn" and "capture" (the final level's,
# hidden). The root is the size of the screen, so the game centres it at (480, 320) and the
# buttons' boxes are in the popup's own space.
#
# The tree is the state before the reward: everything shrunk or out of sight. The game plays
#   "inComingReward"       0-30    (0.5 s) the dimmer fades in, board and shelf come in;
#   "inComingRewardRound" 40-280   (4 s)   the small rewards pop onto the shelf in turn;
#   "ToyRewardGiven"     290-440   (2.5 s) the shelf dims, the prize zooms in, the buttons pop up.
from assetgen.scene import Scene

L = "LevelUpReward/"
BOARD_REST = (480, 548)
BOARD_START = (480, 820)
SHELF = (480, 318)
# Slots on the shelf picture (600 x 250, from its bottom left corner).
SLOTS = [(90, 185), (230, 185), (370, 185), (510, 185), (90, 68), (230, 68), (370, 68), (510, 68)]
BUTTONS = {"home": ("home.png", (330, 92)), "replay": ("replay.png", (480, 92)),
           "next_btn": ("next_btn.png", (630, 92)), "capture": (L + "capture.png", (630, 92))}

ROUND_START, ROUND_STEP, POP = 40, 30, 24
TOY_START, TOY_END = 290, 440


def build():
    s = Scene("levelUpMenu", size=(960, 640))
    r = s.root
    r.sprite("dim", L + "dim.png", pos=(480, 320), scale=(60, 40), opacity=0, z=-5)
    board = r.sprite("popup", L + "board.png", pos=BOARD_START, z=1)
    board.sprite("Text", L + "text1.png", pos=(300, 78))
    back = r.node("RewardBack", z=2).sprite("back", L + "back.png", pos=SHELF, scale=0)
    for i, pos in enumerate(SLOTS):
        back.sprite(f"Smallitem{i}", L + f"Smallitems/{i + 1}.png", pos=pos, scale=0)
    r.sprite("RewardToy", L + "zoominrewards/1.png", pos=SHELF, scale=0, z=3)
    r.particle("star", "particles/levelUpStar.plist", pos=SHELF, active=False, z=4)
    r.particle("heart0", "particles/levelUpHeart.plist", pos=(250, 260), active=False, z=4)
    r.particle("heart1", "particles/levelUpHeart.plist", pos=(710, 260), active=False, z=4)
    for name, (picture, pos) in BUTTONS.items():
        r.sprite(name, picture, pos=pos, scale=0, z=5, visible=name != "capture")

    t = s.timeline
    t.anim("inComingReward", 0, 30)
    t.fade("dim", 0, 20, 0, 255)
    t.keys("popup", "position", [(0, BOARD_START, "backOut"), (30, BOARD_REST)])
    t.keys("RewardBack/back", "scale", [(0, 0), (6, 0, "backOut"), (30, 1)])

    t.anim("inComingRewardRound", ROUND_START, ROUND_START + 8 * ROUND_STEP)
    for i in range(8):
        f = ROUND_START + i * ROUND_STEP
        path = f"RewardBack/back/Smallitem{i}"
        t.keys(path, "scale", [(0, 0), (f, 0, "backOut"), (f + POP, 1.25, "sineInOut"), (f + ROUND_STEP, 1)])
        t.keys(path, "rotation", [(0, 0), (f, -30, "sineOut"), (f + POP, 8, "sineInOut"), (f + ROUND_STEP, 0)])

    t.anim("ToyRewardGiven", TOY_START, TOY_END)
    t.keys("RewardBack/back", "opacity", [(0, 255), (TOY_START, 255), (TOY_START + 20, 200)])
    t.keys("RewardToy", "scale", [(0, 0), (TOY_START, 0, "backOut"), (TOY_START + 40, 1.3, "sineInOut"),
                                  (TOY_START + 60, 1.0)])
    t.keys("RewardToy", "rotation", [(0, 0), (TOY_START, -200, "cubicOut"), (TOY_START + 40, 0)])
    t.swing("RewardToy", TOY_START + 60, TOY_END - 30, degrees=8)
    for k, name in enumerate(BUTTONS):
        f = TOY_END - 40 + (k % 3) * 6
        t.keys(name, "scale", [(0, 0), (f, 0, "backOut"), (f + 28, 1.15, "sineInOut"), (min(f + 34, TOY_END), 1)])
    return s

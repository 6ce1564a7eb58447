# Particle system of the final party level's scene file (lastScene.csb): music notes rising
# over the piano. The level stops it at set-up.
from assetgen.particles import system

PARTICLES = {
    "lastLevelMusic.plist": system("sparkle", maxParticles=20, sourcePositionVariancex=120.0,
                                   sourcePositionVariancey=20.0, start=(255, 210, 80)),
}

# Particle systems of the hair-style level's scene file (hairStyle.csb): soap bubbles round
# the heroine's head while the hand lathers and the brush colours, and the sparkles at each
# step done (the level stops both at set-up).
from assetgen.particles import system

PARTICLES = {
    "hairStyleBubble.plist": system("foam", maxParticles=50, speed=55.0, angleVariance=80.0,
                                    particleLifespan=1.1, sourcePositionVariancex=70.0,
                                    sourcePositionVariancey=30.0, startParticleSize=16.0,
                                    finishParticleSize=28.0),
    "hairStyleShineStars.plist": system("sparkle", maxParticles=36, duration=1.2, sourcePositionVariancex=110.0,
                                        sourcePositionVariancey=130.0, start=(255, 220, 120)),
}

#pragma once
// The firing and spinning gizmos: the flywheel's spoked wheel and axle, the
// pulse lazer's turret and its cyan bolts, the sonic dish and its pale wave,
// the seeker's launcher pod, its orange missile and the missile's puff.
// Drawn in their own colours (nothing tints them), neon like the obstacles:
// a dark body inside a bright rim.

#include "engine/render/sprite.h"

namespace game::sprites {

engine::Image FlywheelWheel(int w, int h);
engine::Image FlywheelAxle(int w, int h);
engine::Image PulseLazerTurret(int w, int h);
engine::Image LazerPulseBolt(int w, int h);
engine::Image SonicPulseDish(int w, int h);
engine::Image SonicPulseWave(int w, int h);
engine::Image SeekerPod(int w, int h);
engine::Image SeekerMissile(int w, int h);
engine::Image SeekerPuff(int w, int h);

}  // namespace game::sprites

; The lever dims the room to a cold blue and the window's flare grows.
LightsetSetIntensity(w1_z02_n003.lamps, 0.3, 0.4, 1)
FlareSetScalingFactor(w1_z02_n003.window_flare, 1.6)

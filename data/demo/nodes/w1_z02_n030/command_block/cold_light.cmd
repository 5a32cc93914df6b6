; The room's cold light: the lamps dimmed to a cold blue, the window's flare
; grown.
LightsetSetIntensity(w1_z02_n030.lamps, 0.3, 0.4, 1)
FlareSetScalingFactor(w1_z02_n030.window_flare, 1.6)

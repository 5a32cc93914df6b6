; The page's panels where the screen shows them: the check boxes left of
; the sound's and the music's rows, the row mark at the page's left edge.
PanelSetOrientation(w6_z06_n061.overall_box, 8, -28)
PanelSetOrientation(w6_z06_n061.music_box, 0, -28)
PanelSetOrientation(w6_z06_n061.rows, 0, -33)

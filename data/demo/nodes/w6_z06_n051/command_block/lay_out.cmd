; The page's panels where the screen shows them: the check boxes left
; of their rows, the row mark at the page's left edge.
PanelSetOrientation(w6_z06_n051.zip_box, 8, -28)
PanelSetOrientation(w6_z06_n051.subtitles_box, 0, -28)
PanelSetOrientation(w6_z06_n051.rows, 0, -33)

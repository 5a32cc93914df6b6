; The page's panels where the screen shows them: the row mark at the
; page's left edge.
PanelSetOrientation(w6_z06_n041.rows, 0, -33)

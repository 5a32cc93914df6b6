; The page's panels where the screen shows them: the check boxes left
; of their rows, the row mark at the page's left edge.
PanelSetOrientation(w6_z06_n071.effects_box, -4, -28)
PanelSetOrientation(w6_z06_n071.dof_box, -8, -28)
PanelSetOrientation(w6_z06_n071.water_box, -12, -28)
PanelSetOrientation(w6_z06_n071.rows, 0, -33)

; The page's panels where the screen shows them: the row mark at the
; page's left edge.
; The menus hide the game's layers (4 and 5, where panels go) until the
; game resumes: the page's panels lie in layer 3. A positive yaw turns a
; panel to the left.
NevraNodeSetLayerIndex(w6_z06_n041.speed_row_mark, 3)
NevraNodeSetLayerIndex(w6_z06_n041.camera_row_mark, 3)
NevraNodeSetLayerIndex(w6_z06_n041.transparency_row_mark, 3)
PanelSetOrientation(w6_z06_n041.speed_row_mark, 6.8, 33)
PanelSetOrientation(w6_z06_n041.camera_row_mark, 0.3, 33)
PanelSetOrientation(w6_z06_n041.transparency_row_mark, -6.3, 33)

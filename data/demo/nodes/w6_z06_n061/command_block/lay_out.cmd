; The page's panels where the screen shows them: the check boxes left of
; the sound's and the music's rows, each over its frame (seen ticked or
; not), the row mark at the page's left edge.
; The menus hide the game's layers (4 and 5, where panels go) until the
; game resumes: the page's panels lie in layer 3. A positive yaw turns a
; panel to the left.
NevraNodeSetLayerIndex(w6_z06_n061.overall_frame, 3)
NevraNodeSetLayerIndex(w6_z06_n061.music_frame, 3)
NevraNodeSetLayerIndex(w6_z06_n061.overall_box, 3)
NevraNodeSetLayerIndex(w6_z06_n061.music_box, 3)
NevraNodeSetLayerIndex(w6_z06_n061.row0_mark, 3)
NevraNodeSetLayerIndex(w6_z06_n061.row1_mark, 3)
NevraNodeSetLayerIndex(w6_z06_n061.row2_mark, 3)
PanelSetOrientation(w6_z06_n061.overall_box, 7, 30)
PanelSetOrientation(w6_z06_n061.overall_frame, 7, 30)
PanelSetState(w6_z06_n061.overall_frame, w6_z06_n061.box_frame)
PanelSetOrientation(w6_z06_n061.music_box, 0.2, 30)
PanelSetOrientation(w6_z06_n061.music_frame, 0.2, 30)
PanelSetState(w6_z06_n061.music_frame, w6_z06_n061.box_frame)
PanelSetOrientation(w6_z06_n061.row0_mark, 6.8, 33)
PanelSetOrientation(w6_z06_n061.row1_mark, 0.3, 33)
PanelSetOrientation(w6_z06_n061.row2_mark, -6.3, 33)

; The page's panels where the screen shows them: the check boxes left
; of their rows, each over its frame (seen ticked or not), the row mark at
; the page's left edge.
; The menus hide the game's layers (4 and 5, where panels go) until the
; game resumes: the page's panels lie in layer 3. A positive yaw turns a
; panel to the left.
NevraNodeSetLayerIndex(w6_z06_n051.zip_frame, 3)
NevraNodeSetLayerIndex(w6_z06_n051.subtitles_frame, 3)
NevraNodeSetLayerIndex(w6_z06_n051.zip_box, 3)
NevraNodeSetLayerIndex(w6_z06_n051.subtitles_box, 3)
NevraNodeSetLayerIndex(w6_z06_n051.zip_row_mark, 3)
NevraNodeSetLayerIndex(w6_z06_n051.subtitles_row_mark, 3)
NevraNodeSetLayerIndex(w6_z06_n051.help_row_mark, 3)
PanelSetOrientation(w6_z06_n051.zip_box, 9, 25)
PanelSetOrientation(w6_z06_n051.zip_frame, 9, 25)
PanelSetState(w6_z06_n051.zip_frame, w6_z06_n051.box_frame)
PanelSetOrientation(w6_z06_n051.subtitles_box, 1, 25)
PanelSetOrientation(w6_z06_n051.subtitles_frame, 1, 25)
PanelSetState(w6_z06_n051.subtitles_frame, w6_z06_n051.box_frame)
PanelSetOrientation(w6_z06_n051.zip_row_mark, 8.8, 33)
PanelSetOrientation(w6_z06_n051.subtitles_row_mark, 1, 33)
PanelSetOrientation(w6_z06_n051.help_row_mark, -6.7, 33)

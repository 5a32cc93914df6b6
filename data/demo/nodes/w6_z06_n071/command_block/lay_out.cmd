; The page's panels where the screen shows them: the check boxes left
; of their rows, each over its frame (seen ticked or not), the row mark at
; the page's left edge.
; The menus hide the game's layers (4 and 5, where panels go) until the
; game resumes: the page's panels lie in layer 3. A positive yaw turns a
; panel to the left.
NevraNodeSetLayerIndex(w6_z06_n071.effects_frame, 3)
NevraNodeSetLayerIndex(w6_z06_n071.dof_frame, 3)
NevraNodeSetLayerIndex(w6_z06_n071.water_frame, 3)
NevraNodeSetLayerIndex(w6_z06_n071.effects_box, 3)
NevraNodeSetLayerIndex(w6_z06_n071.dof_box, 3)
NevraNodeSetLayerIndex(w6_z06_n071.water_box, 3)
NevraNodeSetLayerIndex(w6_z06_n071.rows, 3)
PanelSetOrientation(w6_z06_n071.effects_box, -5, 30)
PanelSetOrientation(w6_z06_n071.effects_frame, -5, 30)
PanelSetState(w6_z06_n071.effects_frame, w6_z06_n071.box_frame)
PanelSetOrientation(w6_z06_n071.dof_box, -9, 30)
PanelSetOrientation(w6_z06_n071.dof_frame, -9, 30)
PanelSetState(w6_z06_n071.dof_frame, w6_z06_n071.box_frame)
PanelSetOrientation(w6_z06_n071.water_box, -13, 30)
PanelSetOrientation(w6_z06_n071.water_frame, -13, 30)
PanelSetState(w6_z06_n071.water_frame, w6_z06_n071.box_frame)
PanelSetOrientation(w6_z06_n071.rows, 0, 33)

; The menus hide the game's layers (4 and 5, where panels go) until the
; game resumes: the map lies in layer 3, the buildings in front of it in
; layer 2. The map left of the hint, behind the icons; each building up
; and right of its puzzle's icon, every one with its roof (the help map
; hides those of the puzzles not visited). A positive yaw turns a panel
; to the left.
NevraNodeSetLayerIndex(w6_z06_n081.map, 3)
PanelSetOrientation(w6_z06_n081.map, 3, 13)
PanelSetState(w6_z06_n081.map, w6_z06_n081.map_face)
NevraNodeSetLayerIndex(w6_z06_n081.building0, 2)
NevraNodeSetLayerIndex(w6_z06_n081.building1, 2)
NevraNodeSetLayerIndex(w6_z06_n081.building2, 2)
NevraNodeSetLayerIndex(w6_z06_n081.building3, 2)
NevraNodeSetLayerIndex(w6_z06_n081.building4, 2)
NevraNodeSetLayerIndex(w6_z06_n081.building5, 2)
PanelSetOrientation(w6_z06_n081.building0, 15, 23)
PanelSetOrientation(w6_z06_n081.building1, 20, 9)
PanelSetOrientation(w6_z06_n081.building2, 11, -4)
PanelSetOrientation(w6_z06_n081.building3, -1, 21)
PanelSetOrientation(w6_z06_n081.building4, -8, 6)
PanelSetOrientation(w6_z06_n081.building5, -1, -7)

; The journal's panels where the screen shows them: the book in the
; middle, its buttons down the fold between its pages (full screen, delete,
; previous, next, from the top), the slider below the book.
PanelSetOrientation(w6_z06_n111.book, 4, 0)
PanelSetOrientation(w6_z06_n111.full_screen, 10, 0)
PanelSetOrientation(w6_z06_n111.delete, 3, 0)
PanelSetOrientation(w6_z06_n111.previous, -4, 0)
PanelSetOrientation(w6_z06_n111.next, -10, 0)
PanelSetOrientation(w6_z06_n111.handle, -18, 0)
PanelSetOrientation(w6_z06_n111.knob, -18, 0)
; The noise beside the delete button shows only while the cursor is on
; the button, where the journal fades it in.
WidgetSetAlpha(w6_z06_n111.journal_pictures.noise, 0)

; The credits roll up the page from its bottom, once.
WidgetCreditsSetScrollSpeed(w6_z06_n091.credits_menu_ui.main_credits, 0.25)
WidgetCreditsStart(w6_z06_n091.credits_menu_ui.main_credits)

// The game's app layer (settings, frame loop driver) lands here.

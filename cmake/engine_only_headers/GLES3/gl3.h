#error "GL belongs to the engine: draw through engine/render"

;; The game's speaker: Festival's US English HMM voice (slt), with the words
;; its lexicon lacks or gets wrong said the way the game means them.
;; Loaded by voice.py for every spoken line; phones are Festival's radio set.
(voice_cmu_us_slt_arctic_hts)

;; the game's name: one word, stress on the first syllable, "QUILL-berry"
(lex.add.entry '("quillberry" nil (((k w ih l) 1) ((b eh) 0) ((r iy) 0))))
;; interjections said, not spelled
(lex.add.entry '("hmm" nil (((hh m) 1))))
(lex.add.entry '("mmm" nil (((m) 1))))
(lex.add.entry '("aww" nil (((ao) 1))))
(lex.add.entry '("aw" nil (((ao) 1))))
(lex.add.entry '("yummy" nil (((y ah) 1) ((m iy) 0))))
(lex.add.entry '("cornflakes" nil (((k ao r n) 1) ((f l ey k s) 0))))
(lex.add.entry '("soother" nil (((s uw) 1) ((dh er) 0))))
;; "t-shirt" as one word ("tee-shirt"); Festival would split it at the dash
(lex.add.entry '("tshirt" nil (((t iy) 1) ((sh er t) 0))))

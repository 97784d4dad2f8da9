@DATA@/samples/french-faulty.lng:1: error: "language" metadata piece is not set
@DATA@/samples/french-faulty.lng:1: error: "version" metadata piece is not set
@DATA@/samples/french-faulty.lng:3: warning: "translator" metadata piece is not set
@DATA@/samples/french-faulty.lng:1: warning: "date" metadata piece is not set
@DATA@/samples/french-faulty.lng:1: error: The language file does not apply to the same version of Ombrix as the reference file !
@DATA@/samples/french-faulty.lng:73: warning: Line 73 is ignored (1000 = Ouvrir dans une nouvelle fenêtre)
@DATA@/samples/french-faulty.lng:13: error: Text #7 is defined 2 times! Only the last value will be used (&Fermer). The value in the reference file is "&Close"
@DATA@/samples/french-faulty.lng:14: error: Text #7 is defined 2 times! Only the last value will be used (&Fermer). The value in the reference file is "&Close"
@DATA@/english.lng:30: error: Text #19 is not defined ! Its value in the reference file is "&Delete"
@DATA@/samples/french-faulty.lng:91: error: Text #83 does not have the right number of variables (%something). There should be 1 but there is 0
@DATA@/samples/french-faulty.lng:178: warning: Text #190 (Vitesse du diaporama) should not be defined !

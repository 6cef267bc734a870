// The French message table: 140 texts, entry i saying what entry i of the
// other language says. Trailing blanks are part of the texts (they pad a
// label to the width of the one it overwrites); empty entries are unused.
#include "screen/message_tables.h"

namespace kelvo {

const char* const FRENCH_MESSAGES_UTF8[MESSAGE_COUNT] = {
    "Noir  ",                                              // 0
    "Egal  ",                                              // 1
    "Blanc ",                                              // 2
    " Oui ",                                               // 3
    " Non ",                                               // 4
    "Normal",                                              // 5
    "Inverse",                                             // 6
    "position",                                            // 7
    "mobilité",                                            // 8
    "pions",                                               // 9
    "Joueur",                                              // 10
    "ONENBPLR",                                            // 11
    "<échap>",                                             // 12
    "<entrée>",                                            // 13
    "Début",                                               // 14
    "«-5-«",                                               // 15
    "«-1-«",                                               // 16
    "»-1-»",                                               // 17
    "»-5-»",                                               // 18
    "<Fin>",                                               // 19
    "<--",                                                 // 20
    "-->",                                                 // 21
    "<E=efface tout>",                                     // 22
    "<P=passe>",                                           // 23
    "<F1>=Fonctions",                                      // 24
    "<R=recule>",                                          // 25
    "",                                                    // 26
    "<L=liste>",                                           // 27
    "«-PgDn-«",                                            // 28
    "»-PgUp-»",                                            // 29
    "",                                                    // 30
    "",                                                    // 31
    "",                                                    // 32
    "",                                                    // 33
    "",                                                    // 34
    "",                                                    // 35
    "-ABCEFHLMNOPQRSVX",                                   // 36
    "Abandon",                                             // 37
    "Avance d'un coup",                                    // 38
    "Base (statistiques)",                                 // 39
    "Configuration (MENU)",                                // 40
    "Ecrit la partie (disk)",                              // 41
    "Fin de la partie",                                    // 42
    "Historique de la partie",                             // 43
    "Lit une partie (disk)",                               // 44
    "change le Mode de jeu",                               // 45
    "change le Niveau de jeu",                             // 46
    "Où jouer",                                            // 47
    "entre d'une Position",                                // 48
    "Quitte Kelvo",                                        // 49
    "Recule d'un coup",                                    // 50
    "Suggère un coup",                                     // 51
    "éValuation position",                                 // 52
    "Inverse Joueur/Kelvo",                                // 53
    "",                                                    // 54
    "",                                                    // 55
    "",                                                    // 56
    "-BCGILMST",                                           // 57
    "Abandon",                                             // 58
    "Bip (O/N)",                                           // 59
    "Coefficients",                                        // 60
    "Graphique (O/N)",                                     // 61
    "Informations systèmes",                               // 62
    "change Langue",                                       // 63
    "Mode muet (O/N)",                                     // 64
    "Sauve la configuration",                              // 65
    "Type des pions",                                      // 66
    "",                                                    // 67
    "",                                                    // 68
    "",                                                    // 69
    "Pressez une touche",                                  // 70
    "Niveau=%d",                                           // 71
    "Temps=%2dmn%2ds",                                     // 72
    "Mode=%s/%s",                                          // 73
    "%2d coups",                                           // 74
    "Pions    Libertés",                                   // 75
    "Derniers coups :            ",                        // 76
    "Votre coup :      ",                                  // 77
    "< >=Vide",                                            // 78
    "<Lettre>",                                            // 79
    "No   Titre",                                          // 80
    "Partie choisie : %c%2.2d",                            // 81
    "Choisissez votre langue",                             // 82
    "%2d mn",                                              // 83
    "Analyse la position",                                 // 84
    "A Blanc de jouer",                                    // 85
    "Sauve la configuration",                              // 86
    "Ecrire la partie",                                    // 87
    "Les pions sont affichés",                             // 88
    "en mode %s",                                          // 89
    "",                                                    // 90
    "Fin de partie",                                       // 91
    "",                                                    // 92
    "",                                                    // 93
    "",                                                    // 94
    "Lire la partie",                                      // 95
    "Mem_base      : %5d parties",                         // 96
    "mise à jour des Coefficients",                        // 97
    "Niveau 9 : Temps restant",                            // 98
    "Niveau de jeu (0-9)",                                 // 99
    "Nombre débuts :   %3d lignes",                        // 100
    "",                                                    // 101
    "Pions   Joueur",                                      // 102
    "Quitter Kelvo",                                       // 103
    "Taille biblio : %5d coups",                           // 104
    "Kelvo - Configuration",                               // 105
    "Titre",                                               // 106
    "Voulez-vous changer",                                 // 107
    "Cette fonction va effacer toute la partie en cours.", // 108
    "Mode muet !",                                         // 109
    "Ok",                                                  // 110
    // One message over two lines (the parentheses tell the compiler so).
    ("La liaison avec la base de parties n'est possible que si la position est issue de la "
     "position initiale de jeu."),  // 111
    "Il reste moins de 20 cases !", // 112
    "Horloge :",                    // 113
    "Scor :      ",                 // 114
    "Prof :",                       // 115
    "Noeuds:",                      // 116
    "Calc :",                       // 117
    "Noeuds/s:",                    // 118
    "Sél. :",                       // 119
    "",                             // 120
    "",                             // 121
    "",                             // 122
    "",                             // 123
    "",                             // 124
    "",                             // 125
    "",                             // 126
    "",                             // 127
    "",                             // 128
    "",                             // 129
    "Coup  Parties = %s %s",        // 130
    "  Cp Score",                   // 131
    "Statistiques",                 // 132
    "Dernier coup : ",              // 133
    "Base absente !",               // 134
    "Tournoi",                      // 135
    "Kelvo-Base de parties",        // 136
    "Recherche...",                 // 137
    "",                             // 138
    "",                             // 139
};

} // namespace kelvo

// The evaluation's weights file (data/analysis.weights), built into the
// library as it is: the assembler includes its bytes, and its size in a
// word of its own. A build without the file has no bytes, and the
// evaluation says 0.
#ifdef KELVO_ANALYSIS_WEIGHTS
#define KELVO_WEIGHTS_BYTES ".incbin \"" KELVO_ANALYSIS_WEIGHTS "\"\n"
#else
#define KELVO_WEIGHTS_BYTES ""
#endif

__asm__(".section .rodata\n"
        ".global kelvoAnalysisWeights\n"
        ".global kelvoAnalysisWeightsSize\n"
        ".balign 16\n"
        "kelvoAnalysisWeights:\n" KELVO_WEIGHTS_BYTES "kelvoAnalysisWeightsEnd:\n"
        ".balign 8\n"
        "kelvoAnalysisWeightsSize:\n"
        ".quad kelvoAnalysisWeightsEnd - kelvoAnalysisWeights\n"
        ".previous\n");

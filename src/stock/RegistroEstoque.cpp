/*
 * Fills the frame's screen registry with the stock screens, pairing a text key with a small
 * factory for each one. Nothing is built here: a factory creates its form when it is called, with
 * the parent widget it is given. The factories capture nothing, so they share no state and do not
 * depend on the order of registration. The blocks cover production and requisitions, then movement
 * reports, then analyses.
 */
#include "stock/RegistroEstoque.h"

#include "frame/shell/RegistroTelas.h"
#include "stock/movimento/telas/ControleEstoque.h"
#include "stock/movimento/telas/FrmDinamicaEst.h"
#include "stock/movimento/telas/FrmEstoquePeriodo.h"
#include "stock/movimento/telas/FrmRelLotes.h"
#include "stock/movimento/telas/PosicaoEstoque.h"
#include "stock/movimento/telas/RelExtProduto.h"
#include "stock/movimento/telas/ReimpressaoConferencia.h"
#include "stock/telas/ConsInventario.h"
#include "stock/telas/FrmRequisicao.h"
#include "stock/telas/MinimoMaximo.h"
#include "stock/telas/MoFabRacao.h"
#include "stock/telas/MoIndustrializacao.h"
#include "stock/telas/RelProducao.h"
#include "stock/analises/telas/FormGiro12meses.h"
#include "stock/analises/telas/FrmComparativoEstoque.h"
#include "stock/analises/telas/FrmGeraArqtext.h"
#include "stock/analises/telas/FrmMediaMensal.h"
#include "stock/analises/telas/FrmPontoCritico.h"

namespace zv::estoque {

// Has to run before a screen is requested by its key, since the registry knows these forms only
// through the calls below.
void registraTelas()
{
    // The key is plain text that the compiler cannot check, so a change in its spelling or case
    // builds without complaint; keep it identical to the name used to request the screen.
    registraTela(QStringLiteral("MiFabRacao"), [](QWidget* pai) { return new TFrmFabRacao(pai); });
    registraTela(QStringLiteral("miIndustrializacao"), [](QWidget* pai) { return new TFrmIndustrializacao(pai); });
    registraTela(QStringLiteral("MiMinimo"), [](QWidget* pai) { return new TFrmMinimoMaximo(pai); });
    registraTela(QStringLiteral("mirequisicao"), [](QWidget* pai) { return new TFormRequisicao(pai); });
    registraTela(QStringLiteral("MiInventario"), [](QWidget* pai) { return new TfrmConsInventario(pai); });
    // Not the same screen as MiFabRacao above: this key opens TfrmMontagem.
    registraTela(QStringLiteral("MiRelFabRacao"), [](QWidget* pai) { return new TfrmMontagem(pai); });
    registraTela(QStringLiteral("miRelIndustrializar"), [](QWidget* pai) { return new TfrmRelIndustrializacao(pai); });
    // Stock movement reports.
    registraTela(QStringLiteral("PosiodoEstoquedoDia1"), [](QWidget* pai) { return new TFrmPosicaoEstoque(pai); });
    // Despite its key, this entry opens a real screen, TfrmControleEstoque.
    registraTela(QStringLiteral("teste1"), [](QWidget* pai) { return new TfrmControleEstoque(pai); });
    registraTela(QStringLiteral("miExtProduto"), [](QWidget* pai) { return new TFrmExtratoProduto(pai); });
    registraTela(QStringLiteral("MiEstPeriodo"), [](QWidget* pai) { return new TFrmEstoque(pai); });
    registraTela(QStringLiteral("miRelDinamica"), [](QWidget* pai) { return new TFrmImpDinamicaEst(pai); });
    registraTela(QStringLiteral("Loteevalidadedosprodutos1"), [](QWidget* pai) { return new TFormRelLotes(pai); });
    registraTela(QStringLiteral("Conferncia1"), [](QWidget* pai) { return new TfrmReimpressaoConferencia(pai); });
    // Stock analyses, product lists and count sheets.
    registraTela(QStringLiteral("ComparativodoEstoqueXMnimoMximo1"), [](QWidget* pai) { return new TFormComparativoEstoque(pai); });
    registraTela(QStringLiteral("GirodoEstoqueMnimoxMximo1"), [](QWidget* pai) { return new TfrmGiroEstoqueMinMax(pai); });
    // Separate from the entry above, which opens TfrmGiroEstoqueMinMax; this one opens
    // TfrmGiro12meses.
    registraTela(QStringLiteral("MiGirodosprodutos"), [](QWidget* pai) { return new TfrmGiro12meses(pai); });
    registraTela(QStringLiteral("MiMediaMensal"), [](QWidget* pai) { return new TFormMediaMensal(pai); });
    registraTela(QStringLiteral("miPonto"), [](QWidget* pai) { return new TFrmRelPontoCritico(pai); });
    registraTela(QStringLiteral("miGeraArqTexto"), [](QWidget* pai) { return new TFrmArqText(pai); });
}

} // namespace zv::estoque

/*
 * Creates four page widgets, one inside each tab it is given by the screen, and then fills the
 * screen's hook struct with lambdas that pass the screen's events on to them. The hooks hold plain
 * pointers to the pages and tell them apart by comparing the tab widget they receive. The pages
 * must therefore be created before the hooks, which capture the pointers by value.
 */
#include "cash/caixa/PaginasCaixa.h"

#include "cash/caixa/FrmCaixa.h"
#include "cash/cofre/PaginaFechamento.h"
#include "cash/cofre/PaginaSaldosCofre.h"
#include "cash/cofre/PaginasSuprimento.h"
#include "cash/resumos/ImpressoesCaixa.h"

#include <QAbstractItemModel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zv::caixa {

namespace {

// Puts a page widget into its tab, filling it.
template <typename P>
P* colocaNaAba(QWidget* aba)
{
    auto* l = new QVBoxLayout(aba);
    l->setContentsMargins(4, 4, 4, 4);
    auto* p = new P(aba);
    l->addWidget(p);
    return p;
}

// Pairs names and codes by position and stops at the end of the shorter list, so an entry without
// its partner is dropped. A code that is not a number becomes 0.
QList<ItemCodigo> operadoresDe(const QStringList& nomes, const QStringList& codigos)
{
    QList<ItemCodigo> r;
    for (qsizetype i = 0; i < nomes.size() && i < codigos.size(); ++i)
        r.append({codigos[i].toInt(), nomes[i]});
    return r;
}

// Moves the selection within the model's rows and stops at both ends: with 5 rows, Proximo on row
// 4 stays on 4 and Anterior on row 0 stays on 0. A grid without model or rows is left alone.
void moveLivro(QTableView* grade, GanchosPaginasCaixa::Navegacao passo)
{
    const int linhas = grade->model() ? grade->model()->rowCount() : 0;
    if (linhas == 0)
        return;
    // With no current row the position counts as -1, so Proximo gives 0 and Anterior, clamped from
    // -2, also gives 0.
    const int atual = grade->currentIndex().isValid() ? grade->currentIndex().row() : -1;
    int nova = 0;
    switch (passo) {
    case GanchosPaginasCaixa::Navegacao::Primeiro:
        nova = 0;
        break;
    case GanchosPaginasCaixa::Navegacao::Anterior:
        nova = qMax(0, atual - 1);
        break;
    case GanchosPaginasCaixa::Navegacao::Proximo:
        nova = qMin(linhas - 1, atual + 1);
        break;
    case GanchosPaginasCaixa::Navegacao::Ultimo:
        nova = linhas - 1;
        break;
    }
    grade->selectRow(nova);
}

} // namespace

void montaPaginasCaixa(TFrmCaixa& tela)
{
    auto* saldos = colocaNaAba<TPaginaSaldosCofre>(tela.TbsCaixa);
    auto* suprimento = colocaNaAba<TPaginaSuprimento>(tela.TBSheetMdCadastroDados);
    auto* lancamento = colocaNaAba<TPaginaLancamentoCofre>(tela.TBSheetMdCdRelatorio);
    auto* fechamento = colocaNaAba<TPaginaFechamento>(tela.TbsImprota);
    suprimento->botaoSalvar = tela.BtnMdSalvar;
    fechamento->botaoSalvar = tela.BtnMdSalvar;
    fechamento->botaoCancelar = tela.BtnMdCancelar;
    lancamento->preparaBancos(tela.ControleBancario);
    fechamento->zeraTela = [&tela] { tela.ZeraValores(); };

    GanchosPaginasCaixa& g = tela.ganchos;
    g.zeraValores = [suprimento, fechamento] {
        suprimento->zera();
        fechamento->zera();
    };
    g.operadoresListados = [suprimento, fechamento](const QStringList& nomes, const QStringList& codigos, bool criacao) {
        const QList<ItemCodigo> operadores = operadoresDe(nomes, codigos);
        // While the screen is created the supply page keeps every active user it listed itself.
        if (!criacao)
            suprimento->defineOperadores(operadores);
        fechamento->defineOperadores(operadores);
    };
    g.paginaAtivada = [&tela, saldos](QWidget* pagina) {
        if (pagina == tela.TbsCaixa)
            saldos->AtualizaCofre();
    };
    g.habilitaCampos = [&tela, suprimento, lancamento](QWidget* pagina, bool habilita) {
        if (pagina == tela.TBSheetMdCadastroDados)
            habilita ? suprimento->HabilitaCampos() : suprimento->DesabilitaCampos();
        else if (pagina == tela.TBSheetMdCdRelatorio)
            habilita ? lancamento->HabilitaCampos() : lancamento->DesabilitaCampos();
    };
    g.salva = [&tela, suprimento, lancamento](QWidget* pagina) {
        // Parou is the starting value, so a tab that matches neither page below saves nothing and
        // does not run the cancel handler.
        FimGravacao fim = FimGravacao::Parou;
        if (pagina == tela.TBSheetMdCadastroDados)
            fim = suprimento->Salva();
        else if (pagina == tela.TBSheetMdCdRelatorio)
            fim = lancamento->Salva();
        if (fim == FimGravacao::Terminou)
            tela.BtnMdCancelarClick();
    };
    g.navega = [saldos](GanchosPaginasCaixa::Navegacao passo) { moveLivro(saldos->DBGrid2, passo); };
    ligaImpressoesCaixa(tela, saldos, suprimento);
}

} // namespace zv::caixa

/*
 * Connects the print commands of the cash register screen to their reports and gathers what each
 * report needs. ligaImpressoesCaixa installs the hooks; when one runs, it checks the print
 * permission, takes the filters and dates as they stand at that moment and opens a preview. The
 * cash sheet reads its data afresh and updates the list on the screen, while the safe's book takes
 * its balances as the page shows them. The supply page's two lists hang directly on their buttons.
 */
#include "cash/resumos/ImpressoesCaixa.h"

#include "cash/caixa/FrmCaixa.h"
#include "cash/caixa/LancamentosCaixa.h"
#include "cash/cofre/PaginaSaldosCofre.h"
#include "cash/cofre/PaginasSuprimento.h"
#include "cash/resumos/RelCaixa.h"
#include "cash/resumos/RelResumoCaixa2.h"
#include "cash/resumos/RelSangria.h"
#include "cash/resumos/ResumoOperador.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "platform/db/Transacao.h"
#include "platform/ui/Mensagens.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace zv::caixa {

namespace {

// The identity passed to each InstalacaoListada call below, which switches variants of the prints.
QString identidade() { return EstadoLogin().flagEmpresa; }

void imprimeFolha(TFrmCaixa& tela)
{
    const FiltrosLancamentos f = tela.filtrosTela();
    TFrmRelCaixa::Cabecalho c;
    // Filtering by "Cartão" gives the card sheet, unless FolhaCartaoGeral is listed for this
    // identity: then that filter also prints as the general sheet.
    c.variante = f.formaPag == QStringLiteral("Cartão")
                         && !InstalacaoListada(QStringLiteral("CAIXA"), QStringLiteral("FolhaCartaoGeral"), identidade())
                     ? VarianteFolha::Cartao
                     : VarianteFolha::Geral;
    c.inicio = f.inicio;
    c.fim = f.fim;
    c.hora1 = tela.MskEdtHora1->text();
    c.hora2 = tela.MskEdtHora2->text();
    c.funcionario = tela.CmbConsulta->currentText();
    c.turno = tela.cbxTurno->currentText();
    c.somarAbertura = tela.vsomarAbertura == QLatin1String("S");
    c.semHora = InstalacaoListada(QStringLiteral("CAIXA"), QStringLiteral("FolhaSemHora"), identidade());
    const QSqlDatabase db = TFrmCaixa::db();
    // The sheet selects whole days, whatever the hour window of the list.
    FiltrosLancamentos porDia = f;
    // Only the copy changes; f keeps the hour window of the screen.
    porDia.janelaHora = false;
    // The screen's boxes and the sheet's rows come from one read, made now: an entry written since
    // the last listing is in both or in neither. The screen then shows what the sheet prints.
    std::optional<QList<LinhaLancamento>> lancamentos;
    QList<LinhaFolhaCaixa> linhas;
    QStringList bandeiras;
    {
        // Covers the four reads and ends with this block, before the list is redrawn and the
        // preview opens, so it is not held while the user looks at the sheet.
        const zv::db::LeituraUnica leitura(db);
        lancamentos = tela.leLancamentosTela();
        linhas = leFolhaCaixa(db, porDia, c.variante, tela.cbxOrdem->currentIndex());
        c.cancelamentos = QuantidadeCancelamentos(db, f.inicio, f.fim);
        bandeiras = bandeirasFolha(db);
    }
    // Without a listing (no operator chosen by a user without the change right) the boxes read zero.
    if (lancamentos)
        tela.mostraLancamentos(*lancamentos);
    // Summed from the rows just read, not taken from the text of the boxes.
    const TotaisCaixa totais = somaLancamentos(lancamentos.value_or(QList<LinhaLancamento>{}));
    TFrmRelCaixa rel(c, linhas, totais, bandeiras, &tela);
    rel.Preview();
}

void imprimeLivroCofre(TFrmCaixa& tela, TPaginaSaldosCofre* saldos)
{
    TFrmRelMovCaixa::Cabecalho c;
    c.inicio = saldos->DtInicial2->date();
    c.fim = saldos->DtFinal2->date();
    // A negative index, as for a group with nothing marked, becomes 0; the same holds for the next
    // line.
    c.filtro = qMax(0, saldos->RadioGroup1->ItemIndex());
    c.especie = qMax(0, saldos->RgEsp->ItemIndex());
    c.dinheiro = saldos->EdtDinheiro->text();
    c.cheque = saldos->EdtCheque->text();
    c.saldoAtual = saldos->EdtSaldoCaixa->text();
    TFrmRelMovCaixa rel(c, TFrmCaixa::db(), &tela);
    rel.Preview();
}

void imprime(TFrmCaixa& tela, TPaginaSaldosCofre* saldos)
{
    if (VerificaPermissao(QStringLiteral("32"), QStringLiteral("I")) != QLatin1String("S"))
        return;
    // Has to be stored before imprimeFolha runs, which reads it back as somarAbertura for the
    // sheet.
    tela.vsomarAbertura = zv::mensagens().pergunta(QStringLiteral("Somar as aberturas ao total do crédito?"))
                              ? QStringLiteral("S")
                              : QStringLiteral("N");
    // The page in front chooses the report; on a page other than these two nothing prints.
    QWidget* pagina = tela.PgCtrolMdCadastro->currentWidget();
    if (pagina == tela.TBSheetMdCadastroConsulta)
        imprimeFolha(tela);
    else if (pagina == tela.TbsCaixa)
        imprimeLivroCofre(tela, saldos);
    if (tela.CmbConsulta->isEnabled())
        tela.CmbConsulta->setFocus();
}

void resumoOperador(TFrmCaixa& tela, TPaginaSuprimento* suprimento)
{
    if (VerificaPermissao(QStringLiteral("32"), QStringLiteral("I")) != QLatin1String("S"))
        return;
    const QString codigo = tela.CmbCodigo->currentText().trimmed();
    // Both tests are needed: the name may be the entry for all, or a text for which no code is
    // set. Either case falls through to the message at the end.
    if (tela.CmbConsulta->currentText() != todos() && !codigo.isEmpty()) {
        const QDate inicio = tela.DtInicial->date(), fim = tela.DtFinal->date();
        const QSqlDatabase db = TFrmCaixa::db();
        const QList<OperadorResumo> operadores = operadoresResumo(db, codigo.toInt(), inicio, fim);
        // Stops before a report is built, so no blank summary opens for an operator without data
        // in these dates.
        if (operadores.isEmpty()) {
            zv::mensagens().informa(QStringLiteral("Não existe dados para essa operação!"));
            return;
        }
        const bool fechamento = InstalacaoListada(QStringLiteral("CAIXA"), QStringLiteral("ResumoFechamentoZ"), identidade());
        TFrmRelResumoCaixa rel(operadores, inicio, fim, fechamento, db, &tela);
        rel.Preview();
        return;
    }
    zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("É preciso selecionar um operador de caixa!"));
    suprimento->Edit3->setText(QStringLiteral("0,00"));
    QWidget* pagina = tela.PgCtrolMdCadastro->currentWidget();
    // Stays null when no box suits: the operator box is disabled, or findChild finds no ComboBox1
    // on the page. The test before setFocus() relies on this.
    QWidget* alvo = nullptr;
    if (pagina == tela.TBSheetMdCadastroDados)
        alvo = suprimento->CbxCaixa;
    else if (pagina == tela.TbsImprota)
        alvo = tela.TbsImprota->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    else if (tela.CmbConsulta->isEnabled())
        alvo = tela.CmbConsulta;
    if (alvo)
        alvo->setFocus();
}

void resumoPeriodo(TFrmCaixa& tela)
{
    if (VerificaPermissao(QStringLiteral("32"), QStringLiteral("I")) != QLatin1String("S"))
        return;
    const QDate inicio = tela.DtInicial->date(), fim = tela.DtFinal->date();
    // Takes the dates only; the operator chosen on the screen plays no part in this summary.
    TFrmResumoCaixa2 rel(inicio, fim, calculaResumoPeriodo(TFrmCaixa::db(), inicio, fim), &tela);
    rel.Preview();
}

} // namespace

// The hooks keep a reference to the screen and plain pointers to the pages, so these must live as
// long as a hook can be called. Dates and boxes are read when a hook runs, not when it is
// installed.
void ligaImpressoesCaixa(TFrmCaixa& tela, TPaginaSaldosCofre* saldos, TPaginaSuprimento* suprimento)
{
    tela.ganchos.imprime = [&tela, saldos] { imprime(tela, saldos); };
    tela.ganchos.resumo1 = [&tela, suprimento] { resumoOperador(tela, suprimento); };
    tela.ganchos.resumo2 = [&tela] { resumoPeriodo(tela); };
    // Makes printing available once the safe's balances have been updated, since imprimeLivroCofre
    // copies them from that page.
    saldos->aoAtualizar = [&tela] { tela.BtnMdImprimir->setEnabled(true); };
    // Uses the supply page's own dates, not those of the list page. With the page as context, Qt
    // drops the connection when the page is destroyed, so the captured pointer is not used
    // afterwards.
    QObject::connect(suprimento->BitBtn1, &QPushButton::clicked, suprimento, [suprimento] {
        imprimeListaCofre(suprimento, ListaCofre::Sangrias, suprimento->DtInicio->date(), suprimento->DtFim->date());
    });
    QObject::connect(suprimento->btn1, &QPushButton::clicked, suprimento, [suprimento] {
        imprimeListaCofre(suprimento, ListaCofre::Suprimentos, suprimento->DtInicio->date(), suprimento->DtFim->date());
    });
}

} // namespace zv::caixa

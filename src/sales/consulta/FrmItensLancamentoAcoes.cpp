// The consultation's operations on the current pre-sale and its prints.
#include "sales/consulta/FrmItensLancamento.h"

#include "domain/prevenda/LojaPrevenda.h"
#include "domain/prevenda/NEGPrevenda.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/data/ImpressaoBalcao.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/store/DAOLoja.h"
#include "platform/core/Erro.h"
#include "platform/report/Dados.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Mensagens.h"
#include "sales/consulta/OperacoesPrevenda.h"
#include "sales/relatorios/RelConsultaPrevenda.h"
#include "sales/relatorios/RelPreVendaSintetico.h"
#include "sales/relatorios/relConPreVenda.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using namespace zv::vendas;
using namespace zv::vendas::consulta;
using zv::u8;

namespace {

// Asks for the permission named by tag and mode and takes only the answer "S" as a grant; any
// other text counts as a refusal. The operations below call it before their question opens, so a
// user without the right is never asked to confirm.
bool permitido(const char* tag, const char* modo)
{
    return VerificaPermissao(QString::fromLatin1(tag), QString::fromLatin1(modo), true) == QLatin1String("S");
}

int usuario() { return EstadoLogin().codigoUsuario(); }

} // namespace

void TFrmItensLancamento::ReimprimirprvendaWEB40colunas1Click()
{
    const LinhaPrevenda* l = atual();
    if (!l)
        return;
    if (!l->web) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, u8("Essa pré-venda não foi emitida pelo aplicativo Pré-venda WEB."),
                               u8("Atenção"));
        return;
    }
    // The number is copied out before the question opens, so nothing after the dialog reads
    // through the row pointer, which belongs to the list.
    const int nr = l->nrOrcamento;
    if (!zv::mensagens().pergunta(u8("Tem certeza que deseja reimprimir a pré-venda WEB nº %1, no papel de 40 colunas,?").arg(nr)))
        return;
    // The test is on the ini value alone: an absent or blank ComandoTexto stops here, before the
    // receipt text is built.
    if (LeIniQuillon(QStringLiteral("IMPRESSORA"), QStringLiteral("ComandoTexto")).trimmed().isEmpty()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, u8("Arquivo de impressão Print.bat não encontrado."), u8("Atenção"));
        return;
    }
    ImprimeTextoBalcao(TNEGLojaPrevenda::getComprovantePrevenda(nr, true, true));
}

void TFrmItensLancamento::Help1Click()
{
    const LinhaPrevenda* l = atual();
    if (!l || !permitido("37", "A"))
        return;
    const int nr = l->nrOrcamento;
    // A copy of the row as the user sees it, taken before the dialogs. reabrePrevendaLancada
    // compares it with the database, so a pre-sale changed in the meantime is refused rather than
    // reopened on old data.
    const TPrevendaMostrada mostrada = comoMostrada(*l);
    zv::mensagens().informa(u8("Toda pre-venda liberada para ser utilizada novamente, terá por obrigatoriedade se for reutilizada "
                               "no Marpo100, que ser salva com um cliente diferente do qual foi efetivada a venda."));
    if (zv::mensagens().pergunta(u8("Tem certeza que deseja estornar a pré-venda de nº %1 ?").arg(nr))) {
        try {
            reabrePrevendaLancada(mostrada, usuario());
            zv::mensagens().informa(u8("Pré-venda estornada com sucesso!"));
        } catch (const std::exception& e) {
            zv::mensagens().erro(u8("Erro ao estornar a pré-venda!") + QLatin1Char('\n') + QString::fromUtf8(e.what()));
        }
    }
    // The reload runs after a success, a "no" and a failure alike: a refusal can mean that another
    // station changed the pre-sale, and the screen then has to show its present state.
    MontaItens1();
    MontaItens2();
    MostraDadosPrevenda();
}

void TFrmItensLancamento::Cancelarestaprvenda1Click()
{
    // This looks at the type filter, not at the row, and spares the user a question that would end
    // in a refusal. The state that counts is read again from the database by excluiPrevendaAberta.
    if (RgTipo->ItemIndex() != 0) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, u8("Só é possível cancelar pré-vendas não lançadas!"), u8("Atenção"));
        return;
    }
    const LinhaPrevenda* l = atual();
    if (!l || !permitido("37", "E"))
        return;
    const TPrevendaMostrada mostrada = comoMostrada(*l);
    if (!zv::mensagens().pergunta(u8("Confirma a exclusão desta pré-venda?"), u8("Confirmação")))
        return;
    try {
        excluiPrevendaAberta(mostrada, usuario());
    } catch (const std::exception& e) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Erro, u8("Erro ao excluir esta pré-venda!") + QLatin1Char('\n') + QString::fromUtf8(e.what()),
                               QStringLiteral("Erro"));
        // Unlike the two reversals, a failed deletion leaves the list and the current row as they
        // were.
        return;
    }
    // The list is read again before the success message, so the user sees it without the deleted
    // pre-sale while the message is open.
    MontaItens1();
    MontaItens2();
    MostraDadosPrevenda();
    zv::mensagens().informa(u8("Pré-Venda excluída com sucesso!"));
}

void TFrmItensLancamento::EstornaPrVendaPedido1Click()
{
    const LinhaPrevenda* l = atual();
    if (!l || !permitido("23", "0"))
        return;
    const int nr = l->nrOrcamento;
    const TPrevendaMostrada mostrada = comoMostrada(*l);
    // The stamp is copied together with the row, before the question, because the member is
    // rewritten when another pre-sale is shown. It is passed as a present value even when it is
    // -1, so estornaPrevendaEPedido does not get its empty default from here.
    const qint64 versao = m_versaoPedido;
    if (zv::mensagens().pergunta(u8("Tem certeza que deseja estornar a pré-venda e o pedido de nº %1 ?").arg(nr))) {
        try {
            estornaPrevendaEPedido(mostrada, usuario(), versao);
            zv::mensagens().informa(u8("Pré-venda e pedido estornados com sucesso!"));
        } catch (const std::exception& e) {
            zv::mensagens().erro(u8("Erro ao estornar a pré-venda!") + QLatin1Char('\n') + QString::fromUtf8(e.what()));
        }
    }
    MontaItens1();
    MontaItens2();
    MostraDadosPrevenda();
}

// Printing.

std::optional<int> TFrmItensLancamento::prevendaDosDados() const
{
    // Tells the prints whether they concern one pre-sale or the list. On another tab, or with text
    // that is no integer, the result is empty; on "Dados", " 1520 " gives 1520.
    if (PageControl1->currentWidget() != tbDados)
        return std::nullopt;
    bool ok = false;
    const int nr = edtPrevenda->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(nr) : std::nullopt;
}

void TFrmItensLancamento::BtnMdImprimirClick()
{
    BtnMdImprimir->setEnabled(false);
    // The destructor enables the button again on every way out: the refused permission, the early
    // return of the grouped print, or an exception from a report.
    struct Reativa {
        QPushButton* b;
        ~Reativa() { b->setEnabled(true); }
    } reativa{BtnMdImprimir};
    if (!permitido("37", "I"))
        return;
    if (RgLayout->ItemIndex() == 1) {
        imprimeSintetico();
    } else if (ckbAgruparVendedor->isChecked()) {
        // The print grouped by seller covers the list, so it leaves before the confirmation below
        // even with the "Dados" tab in front.
        ImprimeAgrupadoVendedor();
        return;
    } else {
        imprimeAnalitico();
    }
    // Only a print made from the "Dados" tab is confirmed for its pre-sale; the list is then read
    // again to show what the confirmation changed.
    if (const std::optional<int> nr = prevendaDosDados()) {
        TNEGPrevenda::ConfirmaImpressao(*nr);
        MontaItens1();
    }
}

void TFrmItensLancamento::imprimeSintetico()
{
    // Title and query take the same copy of the filter, so the heading describes the rows printed.
    const FiltroPrevendas f = filtro();
    TFrmRelPreVendaSintetico rel;
    rel.QRLblTitulo->texto = tituloRelatorio(f);
    sqlSintetico(f, prevendaDosDados()).executa(rel.ADOQryRelDados);
    rel.Preview();
}

void TFrmItensLancamento::ImprimeAgrupadoVendedor()
{
    const FiltroPrevendas f = filtro();
    TfrmRelConsultaPrevenda rel;
    rel.QRLabel8->texto = tituloRelatorio(f);
    if (f.ordem == 2)
        rel.agrupaPorCliente();
    zv::db::Consulta q(db());
    sqlPorVendedor(f, ckbItens->isChecked()).executa(q);
    // The rows are copied into the report's own data, whereas the other two prints run their query
    // straight into ADOQryRelDados.
    rel.defineDados(zv::rel::Dados::deConsulta(q));
    rel.Preview();
}

void TFrmItensLancamento::imprimeAnalitico()
{
    const FiltroPrevendas f = filtro();
    TFrmrelConPreVenda rel;
    // One reading of the check box drives both the layout and the query; if they differed, item
    // bands would be printed without item columns, or the reverse.
    const bool comItens = ckbItens->isChecked();
    if (!comItens)
        rel.semItens();
    if (f.ordem == 2)
        rel.agrupaPorCliente();
    // The payment text comes from the field of the "Dados" tab and not from the query.
    rel.qrlPagamento->texto = QStringLiteral("Forma Pagamento: ") + EdtFormaPagamento->text();
    rel.QRLblTitulo->texto = tituloRelatorio(f);
    sqlAnalitico(f, prevendaDosDados(), comItens, TDAOLoja::getConfiguracaoOrdemImpressaoPreVenda()).executa(rel.ADOQryRelDados);
    rel.Preview();
}

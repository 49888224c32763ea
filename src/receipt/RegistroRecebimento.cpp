#include "receipt/RegistroRecebimento.h"

#include "frame/shell/RegistroTelas.h"
#include "receipt/cabecalho/CabecalhoEntrada.h"
#include "receipt/conferencia/FrmConferencia.h"
#include "receipt/entrada/GanchosEntrada.h"
#include "receipt/frete/FrmFrete.h"
#include "receipt/confirmacao/ConfirmacaoPagamento.h"
#include "receipt/pagamento/MoCaixaE.h"
#include "receipt/xml/AuxiliaresXML.h"
#include "receipt/xml/FaturasGrade.h"
#include "platform/db/Relogio.h"
#include "receipt/tela/MoEntrada.h"
#include "receipt/codfornecedor/CodFornecedor.h"
#include "receipt/importacao/ImportarNfe.h"
#include "receipt/importacao/ImportaXML.h"
#include "receipt/relatorios/EntradaSintetico.h"
#include "receipt/relatorios/RelEntradaComp.h"
#include "receipt/relatorios/RelICMS.h"
#include "receipt/comissao/CreditoEntrada.h"
#include "receipt/impressao/ImpressaoEntrada.h"
#include "receipt/lotes/CdLote.h"
#include "receipt/lotes/FormLotesEntrada.h"
#include "receipt/pedidos/cdConsultaPedido.h"
#include "receipt/tributos/InfoTributariaEntrada.h"

#include <QTableWidget>

namespace zv::recebimento {

void registraTelas()
{
    registraTela(QStringLiteral("MiEntradas"), [](QWidget* pai) { return new TFrmEntradas(pai); });
    registraTela(QStringLiteral("MiSintetico"), [](QWidget* pai) { return new TFrmEntradaSintetico(pai); });
    registraTela(QStringLiteral("miICMS"), [](QWidget* pai) { return new TFrmRelICMS(pai); });
    registraTela(QStringLiteral("MiFinanceiro"), [](QWidget* pai) { return new TFrmRelEntradaComp(pai); });
    registraTela(QStringLiteral("MiConferencia"), [](QWidget* pai) { return new TFrmConferencia(pai); });
    // The freight-bill form and the freight spreading the receipt screen calls.
    GanchosEntrada::defineFormFrete(&TFrmFrete::abre);
    defineRatiarConhecimentoFrete(&xml::ratiarConhecimentoFrete);
    // The payment form's reading of the supplier's bills from the receipt's NF-e XML.
    TFrmMovCaixaE::defineConfirmacao(zv::recebimento::confirmaPagamentoEntrada);
    TFrmMovCaixaE::defineRetornaFaturas([](const QString& arquivo, QTableWidget* grade, QLineEdit* parcelado, QLineEdit* dinheiro,
                                           QLineEdit* cheque, QLineEdit* deposito, double acrescimo) {
        xml::preencheFaturas(arquivo, grade, parcelado, dinheiro, cheque, deposito, zv::db::Relogio::agoraEstacao().date(), acrescimo);
    });
    // The item mapping form's import button: the transfer into the receipt screen.
    TfrmCodFornecedor::defineImportarNfe(&ImportarNfe);
    // The receipt screen's "xml" button: the supplier NF-e import.
    GanchosEntrada::defineBotaoXml(&BotaoXmlEntrada);
    // The batches: the registry of a product's batches (from the product registry and the receipt's
    // item panel) and the receipt item's batch dialog ("Exibir lotes").
    registraTela(QStringLiteral("TFrmcdLote"), [](QWidget* pai) { return new TFrmcdLote(pai); });
    GanchosEntrada::defineDialogoLotes(&abreLotesEntrada);
    // The receipt's prints, the return-commission dialog, the purchase-order look-up (F7), the
    // item tax detail and the item change file.
    GanchosEntrada::defineImprimeConferencia(&ImprimeConferencia);
    GanchosEntrada::defineImprimeDevolucao(&ImprimeDevolucao);
    GanchosEntrada::defineDialogoCredito(&TFrmCreditoEntrada::pergunta);
    registraTela(QStringLiteral("TFrmCdConsultaPedido"), [](QWidget* pai) { return new TFrmCdConsultaPedido(pai); });
    defineInfoTributaria(&TfrmInfoTributariaEntrada::abre);
    defineGravaAlteracaoNota(&GravaAlteracaoNotaEntrada);
}

} // namespace zv::recebimento

/*
 * Fills the reports of a saved receipt from the screen's widgets, the ReciboImpresso of the caller
 * and the lookups of DadosImpressao. The Prepara functions build a report, fill it and pass its
 * ownership to the caller without showing it; the Imprime functions call them and then preview or
 * print. The screen is recovered by casting dono: without it the conference still prints, lacking
 * footer and access key, while the return prints nothing. The item change records at the end are
 * separate from the reports.
 */
#include "receipt/impressao/ImpressaoEntrada.h"

#include "domain/loja/DAOLojaConsultas.h"
#include "platform/ui/Mensagens.h"
#include "receipt/tela/MoEntrada.h"
#include "receipt/impressao/DadosImpressao.h"
#include "receipt/impressao/RelEntradaAntesDepois.h"
#include "receipt/impressao/RelEntradaConferencia.h"
#include "receipt/xml/AlteracaoNotaXML.h"
#include "sales/relatorios/RelPedido.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

namespace zv::recebimento {

void Rodape_Nota(const TFrmEntradas& t, TFrmRelEntradaConferencia& rel)
{
    rel.QRLabel16->texto = t.EdtBaseCalculoIcms->text();
    rel.QRLabel17->texto = t.EdtValorIcms->text();
    rel.QRLabel18->texto = t.EdtBaseCalcIcmsSub->text();
    rel.QRLabel31->texto = t.EdtIcmsSub->text();
    rel.QRLabel19->texto = t.EdtTotalProdutos->text();
    rel.QRLabel35->texto = t.EdtTotal->text();
    rel.QRLabel26->texto = t.EdtVlFrete->text();
    rel.QRLabel27->texto = t.EdtVlFreteCon->text();
    rel.QRLabel28->texto = t.EdtDespesasAcessorias->text();
    rel.QRLabel29->texto = t.EdtTotalIpi->text();
    // The caption of StaticText7 is what tells a discount in money from a percentage, so its
    // wording here must match the screen's exactly; otherwise a discount of 50 on 1000 would print
    // as 50 percent instead of 5. An XML import counts as money whatever the caption says.
    const bool emValor = t.StaticText7->text() == QLatin1String("Desconto R$") || t.isImportacaoXML;
    rel.QRLblDesconto->texto = DescontoRodape(t.EdtDesconto->text(), t.EdtTotalProdutos->text(), emValor);
    rel.QRLabel25->texto = TipoFreteRodape(t.RgFrete->currentIndex());
}

std::unique_ptr<TFrmRelEntradaConferencia> PreparaConferencia(const TFrmEntradas* tela, const ReciboImpresso& recibo)
{
    auto rel = std::make_unique<TFrmRelEntradaConferencia>();
    // The query is set up in the report's own ADOQryRelDados, so its rows travel with the report
    // that is returned.
    TNEGLojaConsultas::getQueryConferenciaDoStatus(recibo.cdPessoa, recibo.nrNota, recibo.dsStatus).preparaEm(rel->ADOQryRelDados);
    rel->ADOQryRelDados.executa();
    // The report is built with the caption "Cliente"; here the person is the supplier.
    rel->QRLabel2->texto = QStringLiteral("Fornecedor");
    rel->QrlChave->texto = QStringLiteral("Chave de Acesso no caso de NF_e: ") + (tela ? tela->EdtChave->text() : QString());
    // Without the screen the footer values keep the "0,00" that the report's constructor gave
    // them.
    if (tela)
        Rodape_Nota(*tela, *rel);
    if (recibo.comFinanceiro)
        rel->QRLblVencimentos->texto = VencimentosRecibo(recibo.nrNota, recibo.cdPessoa, recibo.dsStatus);
    return rel;
}

std::unique_ptr<TFrmRelEntradaAntesDepois> PreparaAntesDepois(const ReciboImpresso& recibo)
{
    auto rel = std::make_unique<TFrmRelEntradaAntesDepois>();
    rel->defineProdutos(recibo.cdsProdutos);
    if (recibo.comFinanceiro) {
        rel->QRLabel9->texto = QStringLiteral("Markup Varejo");
    } else {
        // QRLabel9 is not in the list below and stays visible with its new caption; both markup
        // pairs, the wholesale caption and the frame go. The purchase, retail and wholesale prices
        // print in either case.
        rel->QRLabel9->texto = QStringLiteral("Margem Real");
        for (zv::rel::Elemento* e : {rel->QRLabel6, rel->QRLabel7, rel->QRLabel8, rel->QRLabel12, rel->QRLabel13, rel->QRLabel14,
                                     rel->QRDBText6, rel->QRDBText7, rel->QRDBText8, rel->QRDBText9, rel->QRShape5})
            e->visivel = false;
    }
    return rel;
}

void ImprimeConferencia(QWidget* dono, const ReciboImpresso& recibo)
{
    {
        // The inner block ends the life of the conference report before the before/after one is
        // built.
        auto rel = PreparaConferencia(qobject_cast<TFrmEntradas*>(dono), recibo);
        rel->Preview();
    }
    if (recibo.anteseDepois) {
        auto rel = PreparaAntesDepois(recibo);
        rel->Preview();
    }
}

std::unique_ptr<zv::vendas::TFrmRelPedido> PreparaDevolucao(const TFrmEntradas& t, const ReciboImpresso& recibo)
{
    auto rel = std::make_unique<zv::vendas::TFrmRelPedido>();
    rel->QRLblTitulo->texto = QStringLiteral("**Devolução**");
    const ClienteDevolucao c = LeClienteDevolucao(recibo.cdPessoa);
    rel->QrlEndereco->texto = QStringLiteral("Endereço: ") + c.logradouro;
    rel->QrlCep->texto = QStringLiteral("Cep...: ") + c.cep;
    rel->QrlCidade->texto = QStringLiteral("Cidade..: ") + c.cidade;
    rel->QrlBairro->texto = QStringLiteral("Bairro: ") + c.bairro;
    rel->QrlTelefone->texto = QStringLiteral("Telefone: ") + c.telefone;
    rel->QRMdRel.defineDados(ItensDevolucao(recibo.nrNota, recibo.cdPessoa));
    // No payment on a return: the payment lines are left out.
    for (zv::rel::Elemento* e : {rel->QrlDinheiro, rel->QrlChequeV, rel->QrlChequeP, rel->QrlCartao, rel->QrlTroco})
        e->visivel = false;
    // These captions are not reached through members, so they are found by their exact text. A
    // caption reworded in the order report would no longer match and would print beside a hidden
    // value.
    for (zv::rel::Elemento& e : rel->QRBand2->elementos)
        if (QStringList{QStringLiteral("Dinheiro R$:"), QStringLiteral("Cheque R$:"), QStringLiteral("Cheque pré R$:"),
                        QStringLiteral("Cartão R$:"), QStringLiteral("Troco R$:")}
                .contains(e.texto))
            e.visivel = false;
    // The receipt's own total, not the one the order print computes from the launch.
    const QString total = t.EdtTotal->text();
    // The total is copied into the lambda because it runs while printing, after this function has
    // returned.
    rel->QrlTotalG->aoImprimir = [total](QString& texto, const zv::rel::Registro&) { texto = total; };
    rel->QrlnrOrcamento->texto = t.EdtLancto->text();
    // The credit is mentioned only when it is to be recorded and there is a commission reversal
    // code; the seller line below needs the code alone.
    rel->QrlObservacao->texto = ObservacaoDevolucao(t.DtEmissao->date(), t.DtLancto->date(), t.EdtCfop->text(),
                                                    t.gravarCredito && t.codigoExtornoComissao > 0);
    rel->QrlVendedor->texto = VendedorDevolucao(t.codigoExtornoComissao);
    // The name is the one shown on the screen, not the nmPessoa read with the address, which is
    // empty for a person without one.
    rel->QrlCliente->texto = t.CbxNome->currentText();
    return rel;
}

void ImprimeDevolucao(QWidget* dono, const ReciboImpresso& recibo)
{
    const auto* tela = qobject_cast<TFrmEntradas*>(dono);
    if (!tela)
        return;
    // The report is filled before the question, so the database is read even when the answer is
    // no.
    auto rel = PreparaDevolucao(*tela, recibo);
    if (zv::mensagens().pergunta(QStringLiteral("Deseja imprimir?")))
        rel->Print();
}

void GravaAlteracaoNotaEntrada(QWidget*, const QList<TItensEntrada>& itens)
{
    QList<TAlteracaoNotaXML> registros;
    for (const TItensEntrada& i : itens)
        registros << TAlteracaoNotaXML::doItem(i);
    // An empty item list is still passed on, as an empty list of records.
    gravaAlteracoesNota(registros);
}

} // namespace zv::recebimento

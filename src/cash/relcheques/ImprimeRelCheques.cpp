#include "cash/relcheques/ImprimeRelCheques.h"
#include "platform/core/Erro.h"

#include "cash/relcheques/RelCheque.h"
#include "cash/relcheques/RelCheque2.h"
#include "frame/forms/TelaMdi.h"
#include "platform/core/NumeroDigitado.h"
#include "platform/core/Currency.h"
#include "platform/ui/Mensagens.h"

namespace zv::caixa {

QString situacaoImpressa(const PedidoListaCheques& p)
{
    if (p.filtro.situacao == QLatin1String("D"))
        return p.textoSituacao + QStringLiteral(" - ") + p.textoSitDevolvido;
    if (p.filtro.situacao == QLatin1String("T"))
        return p.textoSituacao + QStringLiteral(" (") + p.textoBancoTroca + QStringLiteral(")");
    return p.textoSituacao;
}

void imprimeListaCheques(const PedidoListaCheques& p, QWidget* pai)
{
    zv::rel::Dados dados;
    try {
        dados = leRelCheques(TTelaMdi::db(), p.filtro);
    } catch (const zv::Erro& e) {
        // A filter amount that is no amount: said before any question, and nothing printed.
        zv::mensagens().avisa(e.mensagem());
        return;
    }
    TFrmRelCheque rel;
    rel.imprimeObservacao(zv::mensagens().pergunta(QStringLiteral("Deseja imprimir o campo observação dos cheques?")));
    if (p.filtro.emitidos)
        rel.captionsEmitidos();
    rel.visualiza_Razao =
        !zv::mensagens().pergunta(QStringLiteral("Selecione SIM para impirimir o Nome de Fantasia e NÃO para impressão da Razao Social?"));
    rel.QRLblLan->texto = p.textoTipo;
    rel.QRLblSit->texto = situacaoImpressa(p);
    // The printed list filters by the typed text where the screen's list does not: a total asked
    // for is the sum of the printed cheques, never the screen's over other rows.
    if (p.totalMostrado) {
        Currency total;
        const int coluna = dados.coluna(QStringLiteral("Valor"));
        for (int i = 0; coluna >= 0 && i < dados.quantidade(); ++i)
            total += Currency::deVariant(dados.valor(i, coluna));
        rel.QRLblTotal->texto = total.formata(2, true);
    } else {
        rel.QRLblTotal->texto = p.total;
    }
    rel.QRMdRel.defineDados(dados);
    rel.QRMdRel.visualiza(pai);
}

void imprimeChequesTrocados(const PedidoChequesTrocados& p, QWidget* pai)
{
    const QString banco = p.cdBanco.trimmed();
    if (banco.isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Selecione o banco da troca dos cheques!"));
        return;
    }
    // The rate as typed, read by the one reader of typed numbers (a rate: no thousands points); a
    // malformed one is refused naming its box, never a report at 0 %.
    const double taxa = zv::numeroDigitado(p.taxa, QStringLiteral("Taxa de Juros (%)"), {-1, false});
    TFrmRelCheque2 rel(taxa, p.taxa);
    const QString formato = QStringLiteral("dd/MM/yyyy");
    rel.QRLblTitulo->texto = QStringLiteral("Relatório de cheques trocados no período de: ") + p.de.toString(formato)
                             + QStringLiteral(" a ") + p.ate.toString(formato);
    rel.QRMdRel.titulo = rel.QRLblTitulo->texto;
    rel.QRMdRel.defineDados(leChequesTrocados(TTelaMdi::db(), banco.toInt(), p.de, p.ate));
    rel.QRMdRel.visualiza(pai);
}

} // namespace zv::caixa

/*
 * Previews two customer reports. The receivables one is handed whole to TFrmRelReceber, whose
 * answer is passed back. The movement one reads the sold items through a bound query, rewrites two
 * of their columns, hides report elements according to the session's line of business and batch
 * setting, and then previews; an empty launch list or an empty result ends in a message and false.
 */
#include "receivables/credito/ImpressoesCredito.h"

#include "frame/forms/TelaMdi.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/TipoMovRelatorio.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Mensagens.h"
#include "receivables/credito/ConsultaCredito.h"
#include "receivables/relatorios/RelReceber.h"
#include "sales/relatorios/RelEntSai.h"

namespace zv::receber {

bool imprimeReceberCliente(int cliente, bool limiteCredito)
{
    return TFrmRelReceber::imprimeCreditoCliente(cliente, limiteCredito);
}

bool imprimeItensVendidos(QWidget* pai, int cliente, const QString& nome, const QStringList& lancamentos)
{
    // An empty list stops here, before any query is built, unlike the receipt, where an empty
    // document list means all of them.
    if (lancamentos.isEmpty()) {
        zv::mensagens().informa(QStringLiteral("Não existem dados para o relatório!"));
        return false;
    }
    const auto q = consultaItensVendidos(cliente, lancamentos).cria(TTelaMdi::db());
    q->executa();
    zv::rel::Dados lidos = zv::rel::Dados::deConsulta(*q);
    if (lidos.vazio()) {
        zv::mensagens().informa(QStringLiteral("Não existem dados para o relatório!"));
        return false;
    }
    // The launch's time as hh:mm:ss and the cancellation's date alone, as the report prints them.
    const int hora = lidos.coluna(QStringLiteral("dtDataHora"));
    const int cancelamento = lidos.coluna(QStringLiteral("dtCancelamento"));
    // The rows are rebuilt under the same column names and order, so an index found in lidos is
    // valid in dados; null cells stay null instead of becoming an empty time or date.
    zv::rel::Dados dados(lidos.colunas());
    for (int i = 0; i < lidos.quantidade(); ++i) {
        QVariantList linha;
        for (int c = 0; c < lidos.colunas().size(); ++c) {
            const QVariant v = lidos.valor(i, c);
            if (c == hora)
                linha << (v.isNull() ? QVariant() : QVariant(zv::db::momentoDe(v).time().toString(QStringLiteral("hh:mm:ss"))));
            else if (c == cancelamento)
                linha << (v.isNull() ? QVariant() : QVariant(zv::db::momentoDe(v).date()));
            else
                linha << v;
        }
        dados.acrescenta(linha);
    }
    // This name is not local to the function, so whatever it held before is cleared ahead of
    // building the report.
    TipoMovRelatorio.clear();
    TFrmRelEntSai rel(pai);
    rel.agrupaPorLancamento();
    rel.QRLblTitulo->texto = QStringLiteral("Cliente :") + nome;
    rel.QrlFiltros->texto = QStringLiteral("Impresso pela consulta de cliente");
    rel.QRLblPeriodo->texto.clear();
    rel.QRLblSelecao->visivel = false;
    rel.QRLblSelec->visivel = false;
    for (zv::rel::Elemento* e : {rel.QRLabel12b, rel.QrlMediaReal, rel.QRLabel10b, rel.QRLabel11})
        e->visivel = false;
    // Patient, doctor and agreement only for hospital supply stores.
    if (EstadoLogin().ramoAtividade != QLatin1String("H"))
        for (zv::rel::Elemento* e : {rel.QRLabel22, rel.QrlPaciente, rel.QRLabel25, rel.QRExpr23, rel.QRLabel23, rel.QrlMedico,
                                     rel.QRLabel24, rel.QrlConvenio})
            e->visivel = false;
    if (!EstadoLogin().habilitaLoteValidade) {
        // Without batches the item is one line.
        rel.QRBand1->altura = 4.5;
        rel.QRLabel29->visivel = false;
        rel.QRLabel26->visivel = false;
    }
    rel.QRMdRel.defineDados(dados);
    rel.Preview();
    return true;
}

} // namespace zv::receber

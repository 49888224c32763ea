#include "receipt/entrada/GravacaoEntrada.h"

#include "domain/documentos/DAOLancto.h"
#include "domain/documentos/DAOParcela.h"
#include "domain/entrada/NEGEntrada.h"
#include "domain/entrada/NEGFinanceiro.h"
#include "frame/data/Conexoes.h"
#include "frame/data/LogEventos.h"
#include "platform/core/Erro.h"
#include "platform/db/Transacao.h"
#include "receipt/entrada/LotesTemporarios.h"
#include "receipt/entrada/ParcelasPagas.h"

namespace zv::recebimento {

QString eventoDoTipo(int tipo, bool comCredito)
{
    switch (tipo) {
    case 2:
        return comCredito ? QStringLiteral("Entrad NF devol cliente COM CRÉDITO (") : QStringLiteral("Entrad NF devol cliente SEM CRÉDITO (");
    case 3: return QStringLiteral("Entrada consumo. (");
    case 4: return QStringLiteral("Entrada transferencia. (");
    case 5: return QStringLiteral("Entrada simples remessa. (");
    case 6: return QStringLiteral("Entrada bonificação. (");
    case 7: return QStringLiteral("Entrada garantia. (");
    default: return {};
    }
}

void reclamaEntradaGravada(const QSqlDatabase& db, const TChaveDocumento& gravada, qint64 versao, bool gravaCredito)
{
    TDAOLancto::exigeCopiaAtual(db, gravada, versao, QString::fromUtf8(MsgEntradaAlterada));
    // Paid since the reopening? Removing the stored receipt would delete the payment's installments.
    confereParcelasPagas(db, gravada.dsLancamento, gravada.cdPessoa, gravada.dsStatus);
    TDAOEntrada::devolveCreditoGasto(db, gravada);
    if (gravada.dsStatus == QLatin1String("G") && !gravaCredito) {
        // Under the lock every spending of the customer's credit takes.
        TDAOParcela::travaCredito(db, gravada.cdPessoa);
        zv::Currency gasto;
        for (const TDAOParcela::CreditoUsado& u :
             TDAOParcela::creditoUsado(db, {gravada.dsLancamento, gravada.cdPessoa, QStringLiteral("Y")}))
            gasto += u.usado;
        if (gasto > zv::Currency())
            throw zv::Erro(QStringLiteral("O crédito desta devolução já foi usado em R$ %1 e ela não pode ser gravada sem crédito. "
                                          "Grave-a com crédito ou cancele primeiro a venda ou o recebimento que usou o crédito. "
                                          "Nada foi gravado.")
                               .arg(gasto.formata()));
    }
}

void GravaEntradaSemFinanceiro(const GravacaoSemFinanceiro& g)
{
    const TEntrada& n = g.nota;
    TNEGEntrada::verificaValores(n);
    const bool credito = g.gravarCredito && n.codigoExtornoComissao() > 0;
    const QString status = TEntrada::statusNatureza(n.tpNaturezaOp());
    const int pessoa = n.Pessoa() ? n.Pessoa()->codigo() : 0;
    const QSqlDatabase db = ConexaoAtual();
    zv::db::comRetentativa(db, [&] {
        TGravacaoEntrada reuso(db);
        if (g.regravar) {
            reclamaEntradaGravada(db, {n.nrNota(), pessoa, g.statusGravado.isEmpty() ? status : g.statusGravado}, g.versaoGravada,
                                  credito);
            // The stored copy removed and the items saved with one write of each product row.
            TNEGEntrada::substituirEntrada(n, g.statusGravado);
        } else {
            TNEGEntrada::salvarItensEntrada(n);
        }
        if (!n.nrPedidoCompra().isEmpty())
            TNEGEntrada::salvarPedidoDeCompra(n);
        TNEGEntrada::salvarLogEntrada(n);
        TNEGEntrada::salvarCaixaSemFinanceiro(n, g.operador, g.turno);
        if (credito)
            TNEGEntrada::salvarCredito(n);
        // The payables the freight-bill form collected: inside the receipt's transaction, so a
        // failed save leaves none behind.
        if (g.conhecimento && g.conhecimento->Conhecimento())
            TNEGFinanceiro::salvarConhecimentoFrete(*g.conhecimento);
        if (g.substituto && g.substituto->ICMSSubstituto())
            TNEGFinanceiro::salvarICMSSubstituto(*g.substituto);

        const QString fim = QStringLiteral(" (") + g.dataPrograma + QStringLiteral(") ");
        const QString proprio = eventoDoTipo(n.tpNaturezaOp(), credito);
        if (!proprio.isEmpty())
            LogEventos::registra(proprio + g.dataPrograma + QStringLiteral(") "), g.documento, {}, g.vlTotal, g.operador,
                                 QStringLiteral("2"), {}, db);
        const int registro = LogEventos::registra(QStringLiteral("Entrada sem financeiro.") + fim, g.documento, {},
                                                  zv::Currency(), g.operador, QStringLiteral("2"), {}, db);
        LogEventos::nomeiaDocumento(db, QStringLiteral("a nota de entrada ") + n.nrNota(), registro);

        gravaVeiculosELotes(n, g.lotes, pessoa, status, g.casasQtd);
    });
}

void gravaVeiculosELotes(const TEntrada& nota, TLotesTemporarios* lotes, int pessoa, const QString& status, int casasQtd)
{
    QList<TVeiculo> veiculos;
    for (const TItensEntrada& it : nota.ListaItensNotaEntrada())
        if (it.veic())
            veiculos.append(*it.veic());
    if (!veiculos.isEmpty())
        TVeiculo::salvarVeiculo(veiculos);
    if (lotes) {
        TNEGEntrada::salvarLotes(lotes->lotesParaGravar(), nota.nrNota(), pessoa, status, casasQtd);
        lotes->CriarTabelaLoteTemporaria();
    }
}

} // namespace zv::recebimento

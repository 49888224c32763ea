#include "slips/remessa/EmissaoBoletoACBR.h"

#include "domain/boleto/NEGParcela.h"
#include "frame/data/LogEventos.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "slips/motor/NEGBoleto.h"

namespace zv::boletos {

QStringList clientesBoleto(const QSqlDatabase& db, bool somenteQueEmitemBoleto)
{
    QString sql = QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Cliente C ON C.cdPessoa = P.cdPessoa "
                                 "WHERE P.Ser = 'C'");
    if (somenteQueEmitemBoleto)
        sql += QStringLiteral(" AND COALESCE(C.naoEmiteBoleto, 0) = 0");
    sql += QStringLiteral(" ORDER BY P.nmPessoa, P.cdPessoa");
    zv::db::Consulta q(db, sql);
    q.executa();
    QStringList itens;
    while (q.proxima())
        itens << q.valor(0).toString().trimmed() + QStringLiteral(" | ") + q.valor(1).toString();
    return itens;
}

TBoleto montaBoleto(const PedidoBoletoACBR& p)
{
    const QDateTime vencimento(p.dtVencimento, QTime(0, 0));
    const QDateTime diaSeguinte = vencimento.addDays(1);
    const QString docs = p.avulso ? QString() : TNegParcela::GetDocumentosSelecionados(p.parcelas);
    return TBoleto(p.banco, p.cliente, vencimento, QDateTime(p.dtDocumento, QTime(0, 0)),
                   QDateTime(p.dtProcessamento, QTime(0, 0)), diaSeguinte, vencimento, diaSeguinte, diaSeguinte,
                   p.numeroDocumento, p.valor, p.abatimento, p.banco.jurosDia(), p.desconto, p.banco.multaAtraso(),
                   p.banco.instrucoes(), p.avulso ? QString() : p.lancamento, p.avulso, false, 0, docs, p.gerarRemessa);
}

BoletoEmitidoACBR emiteBoleto(const QSqlDatabase& db, const PedidoBoletoACBR& p, int cdOperador)
{
    BoletoEmitidoACBR r;
    r.boleto = montaBoleto(p);
    r.componente = TNEGBoleto::ConfiguraComponenteACBrBoleto(p.banco, p.cliente, p.layout);
    TNEGBoleto::EmiteBoleto(db, *r.componente, r.boleto, p.ocorrencia, cdOperador, [&](const QString& nossoNumero) {
        r.nossoNumero = nossoNumero;
        if (p.avulso)
            return;
        for (const TParcela& parcela : p.parcelas)
            if (parcela.selecionadaParaBoleto())
                TNegParcela::AtualizaNossoNumero(db, parcela, nossoNumero);
    });
    if (r.nossoNumero.isEmpty())
        r.nossoNumero = r.boleto.banco().nossoNumero();
    return r;
}

QString geraRemessa(const QSqlDatabase& db, QList<TBoleto> boletos, int layout, int ocorrencia, const QString& textoOcorrencia,
                    int diasProtesto, int cdOperador)
{
    if (boletos.isEmpty())
        throw zv::Erro(QStringLiteral("Nenhum boleto para a remessa."));
    const bool protesta = diasProtesto >= 0 && boletos.size() == 1;
    if (protesta) {
        boletos.first().setprotestar(true);
        boletos.first().setqtdDiasProtesto(diasProtesto);
    }
    auto componente = TNEGBoleto::ConfiguraComponenteACBrBoleto(boletos.first().banco(), boletos.first().cliente(), layout);
    for (TBoleto& b : boletos)
        TNEGBoleto::GeraBoleto(*componente, b, ocorrencia);
    const QString arquivo = TNEGBoleto::GerarArquivoRemessa(*componente, boletos.last().banco(), true, true, true);

    // The slips leave the "not yet remitted" list only once their file exists.
    zv::db::Transacao t(db);
    for (TBoleto& b : boletos) {
        if (protesta)
            TNEGBoleto::AtualizaDadosRemessaBoleto(db, b);
        b.setgerouArquivoRemessa(true);
        TNEGBoleto::AtualizaGerouArquivoBoleto(db, b);
    }
    LogEventos::registra(QStringLiteral("Objetivo da remessa: ") + textoOcorrencia, boletos.last().lancamento(),
                         boletos.last().NumeroDocumento(), {}, cdOperador, QStringLiteral("4"), {}, db);
    t.confirma();
    return arquivo;
}

} // namespace zv::boletos

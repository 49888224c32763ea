#include "slips/remessa/EmissaoBoletoACBR.h"

#include "domain/boleto/DAOBoleto.h"
#include "domain/boleto/NEGParcela.h"
#include "domain/documentos/ParcelaListada.h"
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
    sql += QStringLiteral(" ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa");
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
    QList<TParcelaListada> marcadas;
    if (!p.avulso)
        for (const TParcela& parcela : p.parcelas)
            if (parcela.selecionadaParaBoleto())
                marcadas << parcela.listada();
    zv::db::Transacao t(db);
    // The payer chosen, under a lock that keeps him until the slip names him: another station may
    // have deleted him since the screen listed him (a loose slip re-reads no instalment of his).
    // Refused before the account's number is taken, so no number is spent.
    if (p.cliente)
        TDAOBoleto::exigeSacado(db, p.cliente->codigo(), p.cliente->nome());
    // The marked rows as listed, under their locks, before the account's number is taken: one
    // another station paid, changed or gave a slip since refuses the whole issue.
    zv::dominio::exigeComoListadas(db, marcadas);
    TNEGBoleto::EmiteBoleto(db, *r.componente, r.boleto, p.ocorrencia, cdOperador, [&](const QString& nossoNumero) {
        r.nossoNumero = nossoNumero;
        if (p.avulso)
            return;
        for (const TParcela& parcela : p.parcelas)
            if (parcela.selecionadaParaBoleto())
                TNegParcela::AtualizaNossoNumero(db, parcela, nossoNumero);
    });
    t.confirma();
    if (r.nossoNumero.isEmpty())
        r.nossoNumero = r.boleto.banco().nossoNumero();
    return r;
}

void remeteEmitido(BoletoEmitidoACBR& emitido, bool incrementarSequencial)
{
    const TBoleto comoEmitido = emitido.boleto;
    TBoleto remetido = emitido.boleto;
    remetido.setgerouArquivoRemessa(true);
    TNEGBoleto::GerarArquivoRemessa(*emitido.componente, emitido.boleto.banco(), false, true, incrementarSequencial,
                                    [&](const QSqlDatabase& c) {
                                        if (!TDAOBoleto::marcaRemessaDoListado(c, comoEmitido, remetido))
                                            throw zv::Erro(QStringLiteral("Desde a emissão, em outra estação: %1. O arquivo de "
                                                                          "remessa não foi gerado.")
                                                               .arg(TDAOBoleto::mudancaDoListado(c, comoEmitido)));
                                    });
    emitido.boleto = remetido;
}

QString geraRemessa(const QSqlDatabase& db, QList<TBoleto> boletos, int layout, int ocorrencia, const QString& textoOcorrencia,
                    int diasProtesto, int cdOperador)
{
    if (boletos.isEmpty())
        throw zv::Erro(QStringLiteral("Nenhum boleto para a remessa."));
    const QList<TBoleto> listados = boletos;
    const bool protesta = diasProtesto >= 0 && boletos.size() == 1;
    if (protesta) {
        boletos.first().setprotestar(true);
        boletos.first().setqtdDiasProtesto(diasProtesto);
    }
    auto componente = TNEGBoleto::ConfiguraComponenteACBrBoleto(boletos.first().banco(), boletos.first().cliente(), layout);
    for (TBoleto& b : boletos)
        TNEGBoleto::GeraBoleto(*componente, b, ocorrencia);
    // Inside the file's transaction, kept only with the file: each slip claimed as the list showed
    // it and marked remitted (with its protest terms), then the event. A slip another station
    // deleted, remitted or changed since the list was loaded refuses the whole remittance: no file.
    return TNEGBoleto::GerarArquivoRemessa(*componente, boletos.last().banco(), true, true, true, [&](const QSqlDatabase& c) {
        QStringList mudancas;
        for (qsizetype i = 0; i < boletos.size(); ++i) {
            TBoleto remetido = boletos[i];
            if (!protesta) {
                remetido.setprotestar(listados[i].protestar());
                remetido.setqtdDiasProtesto(listados[i].qtdDiasProtesto());
            }
            if (!TDAOBoleto::marcaRemessaDoListado(c, listados[i], remetido))
                mudancas << TDAOBoleto::mudancaDoListado(c, listados[i]);
        }
        if (!mudancas.isEmpty())
            throw zv::Erro(QStringLiteral("Desde que a lista foi carregada, em outra estação: %1. "
                                          "Nada foi gravado: liste os boletos novamente.")
                               .arg(mudancas.join(QStringLiteral("; "))));
        LogEventos::registra(QStringLiteral("Objetivo da remessa: ") + textoOcorrencia, boletos.last().lancamento(),
                             boletos.last().NumeroDocumento(), {}, cdOperador, QStringLiteral("4"), {}, c);
    });
}

} // namespace zv::boletos

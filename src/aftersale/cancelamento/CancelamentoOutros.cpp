#include "aftersale/cancelamento/CancelamentoOutros.h"

#include "cash/cofre/DAOMovCaixa.h"
#include "domain/caixa/DAOMovConta.h"
#include "domain/documentos/DAOBaixaParcela.h"
#include "domain/documentos/DAOCancelamento.h"
#include "domain/documentos/DAOLancto.h"
#include "domain/documentos/SaldoParcela.h"
#include "domain/produtos/DAOProduto.h"
#include "domain/produtos/TravaProdutos.h"
#include "frame/data/LogEventos.h"
#include "frame/session/EstadoLogin.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "platform/ui/Mensagens.h"
#include "aftersale/cancelamento/DAOPosVendaCancelamento.h"
#include "slips/retorno/BaixaAutomatica.h"

#include <algorithm>
#include <cmath>

namespace zv::posvenda {
namespace {

int evento(const QSqlDatabase& db, const PedidoCancelamento& p, const QString& texto, zv::Currency valor = {},
           const QString& opcao = QStringLiteral("9"))
{
    return LogEventos::registra(texto, p.lancamento.trimmed(), QString(), valor, EstadoLogin().codigoUsuario(), opcao, QString(),
                                db);
}

// The cancellation's event row, which also names the document for the look-up after a lost COMMIT.
void eventoDoCancelamento(const QSqlDatabase& db, const PedidoCancelamento& p, const QString& texto, const QString& documento)
{
    LogEventos::nomeiaDocumento(db, documento, evento(db, p, texto));
}

QString erroLancamento(const QString& mensagem)
{
    return QStringLiteral("Você não pode excluir este lançamento!\r") + mensagem;
}

// One instalment a receipt paid, as the receipt's cancellation reads it.
struct LinhaRecibo {
    QString dsLancamento, dsDocumento, dsStatus, dsBoleto;
    int cdPessoa = 0; // the instalment's own person
    zv::Currency pago, amortizado;
};

// The instalments the receipt paid. `reclamado`: read after the receipt's claim, which removed its
// Recibo row (the look-up before found it under this person; receipt numbers are never reused).
// The receipt's lines by its number, then each line's instalments with their launches by the
// launch's number (the first column of both keys): joined in one statement, a plan made while the
// server knew the tables' sizes but nothing of their values read every instalment and launch of
// the store to find those of one receipt.
QList<LinhaRecibo> linhasDoRecibo(const QSqlDatabase& db, int nrRecibo, int cdPessoa, bool administradora, bool pagar,
                                   bool reclamado = false)
{
    zv::db::Consulta linhas(db, QStringLiteral("SELECT I.dsLancamento, I.dsDocumento, I.vlPagamento FROM IteRecibo I ")
                                    + (reclamado ? QString() : QStringLiteral("INNER JOIN Recibo R ON R.nrRecibo = I.nrRecibo "))
                                    + QStringLiteral("WHERE I.nrRecibo = :R")
                                    + (administradora || reclamado ? QString() : QStringLiteral(" AND R.cdPessoa = :P"))
                                    + QStringLiteral(" AND I.dsLancamento IS NOT NULL ORDER BY I.dsLancamento NULLS FIRST, I.dsDocumento NULLS FIRST"));
    linhas.param(QStringLiteral("R"), nrRecibo);
    if (!administradora && !reclamado)
        linhas.param(QStringLiteral("P"), cdPessoa);
    linhas.executa();
    QList<LinhaRecibo> lidas;
    while (linhas.proxima()) {
        LinhaRecibo l;
        l.dsLancamento = linhas.valor(0).toString();
        l.dsDocumento = linhas.valor(1).toString();
        l.pago = zv::Currency::deVariant(linhas.valor(2));
        lidas << l;
    }
    // A card administrator's receipt names the launches that owe through it (cdConvenio); any
    // other receipt reads each instalment under the administrator that owes it, when there is one.
    const QString condicao =
        administradora
            ? QStringLiteral("(L.cdConvenio = :P OR (COALESCE(L.cdConvenio, 0) <> 0 AND L.cdPessoa = :P2))")
            : QStringLiteral("(CASE WHEN COALESCE(L.cdConvenio, 0) > 0 THEN L.cdConvenio ELSE P.cdPessoa END) = :P2");
    zv::db::Consulta q(db, QStringLiteral("SELECT P.dsStatus, COALESCE(P.dsBoleto, ''), P.cdPessoa, COALESCE(P.vlAmortizado, 0) "
                                          "FROM Parcela P INNER JOIN Lancto L ON L.dsLancamento = P.dsLancamento "
                                          "AND L.dsStatus = P.dsStatus AND L.cdPessoa = P.cdPessoa "
                                          "LEFT JOIN TpLancto T ON T.cdTipo = L.cdTipo "
                                          "WHERE P.dsLancamento = :L AND P.dsDocumento = :D AND ")
                               + condicao + QStringLiteral(" AND ") + (pagar ? QString() : QStringLiteral("NOT "))
                               + zv::dominio::sqlLanctoAPagar(QStringLiteral("L"), QStringLiteral("T"))
                               + QStringLiteral(" ORDER BY P.cdPessoa, P.dsStatus"));
    QList<LinhaRecibo> r;
    for (const LinhaRecibo& linha : std::as_const(lidas)) {
        q.param(QStringLiteral("L"), linha.dsLancamento).param(QStringLiteral("D"), linha.dsDocumento).param(QStringLiteral("P2"), cdPessoa);
        if (administradora)
            q.param(QStringLiteral("P"), cdPessoa);
        q.executa();
        while (q.proxima()) {
            LinhaRecibo l = linha;
            l.dsStatus = q.valor(0).toString();
            l.dsBoleto = q.valor(1).toString().trimmed();
            l.cdPessoa = q.valor(2).toInt();
            l.amortizado = zv::Currency::deVariant(q.valor(3));
            r << l;
        }
    }
    return r;
}

// The card administrator's launch (kind "B") of that number whose instalment was paid by a
// receipt of the administrator: that receipt's number, 0 when none.
int reciboDoCartao(const QSqlDatabase& db, const QString& dsLancamento)
{
    return zv::db::escalar(db,
                           QStringLiteral("SELECT MIN(R.nrRecibo) FROM Lancto L INNER JOIN Parcela P ON P.dsLancamento = L.dsLancamento "
                                          "AND P.cdPessoa = L.cdPessoa AND P.dsStatus = L.dsStatus "
                                          "INNER JOIN Recibo R ON R.cdPessoa = L.cdPessoa "
                                          "INNER JOIN IteRecibo I ON I.nrRecibo = R.nrRecibo AND I.dsLancamento = L.dsLancamento "
                                          "WHERE L.dsLancamento = :L AND L.dsStatus = 'B' AND L.cdConvenio = L.cdPessoa "
                                          "AND P.dtPagamento IS NOT NULL AND L.cdPessoa IN (SELECT cdPessoa FROM Cartao)"),
                           {{"L", dsLancamento}})
        .toInt();
}

QList<TChaveDocumento> lanctosAdministradora(const QSqlDatabase& db, const QString& dsLancamento)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT DISTINCT L.dsLancamento, L.cdPessoa FROM Lancto L INNER JOIN Parcela P "
                                          "ON P.dsLancamento = L.dsLancamento AND P.cdPessoa = L.cdPessoa AND P.dsStatus = L.dsStatus "
                                          "WHERE L.dsLancamento = :L AND L.dsStatus = 'B' AND L.cdConvenio = L.cdPessoa "
                                          "AND L.cdPessoa IN (SELECT cdPessoa FROM Cartao)"));
    q.executa({{"L", dsLancamento}});
    QList<TChaveDocumento> r;
    while (q.proxima())
        r.append({q.valor(0).toString(), q.valor(1).toInt(), QStringLiteral("B")});
    return r;
}

// Whether every instalment of `vistas` (the look-up's copy) is still among `linhas` (read again).
bool mesmasParcelas(const QList<LinhaRecibo>& vistas, const QList<LinhaRecibo>& linhas)
{
    return std::all_of(vistas.cbegin(), vistas.cend(), [&](const LinhaRecibo& v) {
        return std::any_of(linhas.cbegin(), linhas.cend(), [&](const LinhaRecibo& l) {
            return l.dsLancamento == v.dsLancamento && l.dsDocumento == v.dsDocumento && l.cdPessoa == v.cdPessoa &&
                   l.dsStatus == v.dsStatus;
        });
    });
}

Desfecho cancelaRecibo(const QSqlDatabase& db, const PedidoCancelamento& p, const OpcoesCancelamento& opcoes)
{
    const int nrRecibo = p.lancamento.trimmed().toInt();
    const int pessoa = p.pessoa();
    const bool administradora =
        !zv::db::escalar(db, QStringLiteral("SELECT 1 FROM Pessoa WHERE cdPessoa = :P AND Ser = 'T'"), {{"P", pessoa}}).isNull();
    // The look-up: what the checks read. The transaction reads the receipt again.
    // The receipt's side: a payment receipt paid payables, a receipt of the debtor receivables; an
    // instalment of the other side under the same launch and document is not its own.
    const bool pagar = p.item != 0;
    const QList<LinhaRecibo> vistas = linhasDoRecibo(db, nrRecibo, pessoa, administradora, pagar);
    if (vistas.isEmpty()) {
        zv::mensagens().informa(QStringLiteral("Recibo não encontrado!"));
        return Desfecho::NaoEncontrado;
    }
    if (vistas.first().dsStatus != QLatin1String("B")) {
        const int cartao = reciboDoCartao(db, vistas.first().dsLancamento);
        if (cartao > 0) {
            zv::mensagens().avisa(QStringLiteral("Esse recebimento possui parcela(s) quitada(s) com um cartão.\rCancele o recebimeto do "
                                                 "cartão(Recibo: %1 ) usado para quitar esse recebimento.")
                                      .arg(cartao));
            return Desfecho::Desistiu;
        }
    }
    if (opcoes.antesDaTransacao)
        opcoes.antesDaTransacao();
    return executaCancelamento(
        db,
        [&] {
            // The credit the settlement spent, as its row and cash rows name it (read before the
            // claim removes the row; it never changes).
            const std::optional<TDAOBaixaParcela::CreditoDaBaixa> credito = TDAOBaixaParcela::creditoDaBaixa(db, nrRecibo);
            // The claim: a second workstation cancelling the same receipt finds it gone.
            exigeReclamado(TDAOBaixaParcela::reclamaRecibo(db, nrRecibo) ? 1 : 0);
            // What the receipt paid, read again under the claim. An instalment the look-up saw,
            // changed since (another document, person or kind): reversing the rest would leave it
            // paid with its receipt gone.
            const QList<LinhaRecibo> pagas = linhasDoRecibo(db, nrRecibo, pessoa, administradora, pagar, true);
            const QString mudou = QStringLiteral("O recibo %1 teve parcelas alteradas em outra estação depois de consultado. "
                                                 "Nada foi gravado: consulte o recibo de novo.")
                                      .arg(nrRecibo);
            if (!mesmasParcelas(vistas, pagas))
                throw RecusaCancelamento(mudou);
            for (const LinhaRecibo& l : pagas) {
                // At most what is paid on the instalment when the statement runs.
                if (TDAOBaixaParcela::estornaParcela(db, {l.dsLancamento, l.cdPessoa, l.dsDocumento, l.dsStatus}, l.pago) == 0)
                    throw RecusaCancelamento(mudou);
                if (!l.dsBoleto.isEmpty())
                    TDAOPosVendaCancelamento::reabreFaturaCartao(db, l.dsBoleto);
            }
            // Given back as every undoing of a settlement gives it: by its credit receipt, or (stored
            // before that link) to the person's credits, the most spent first.
            if (credito)
                TDAOBaixaParcela::devolveCreditoDaBaixa(db, *credito);
            bool ok = false;
            const QString boleto = pagas.first().dsBoleto;
            if (boleto.toDouble(&ok) > 0 && ok)
                zv::boletos::desmarcaRetorno(db, boleto, pagas.first().cdPessoa);
            TDAOBaixaParcela::excluiReciboECaixas(db, nrRecibo);
            QList<qint64> movimentos;
            {
                zv::db::Consulta q(db, QStringLiteral("SELECT cdlancto FROM MovConta WHERE nrRecibo = :R ORDER BY cdlancto"));
                q.executa({{"R", QString::number(nrRecibo)}});
                while (q.proxima())
                    movimentos << q.valor(0).toLongLong();
            }
            if (!movimentos.isEmpty()) {
                evento(db, p, QStringLiteral("Exclusão de Movimenteção Bancária pelo cancelamento"), p.valor, QStringLiteral("21"));
                for (qint64 m : movimentos)
                    TDAOMovConta::exclui(db, m);
            }
            if (pagas.last().dsStatus != QLatin1String("B"))
                for (const TChaveDocumento& c : lanctosAdministradora(db, pagas.last().dsLancamento))
                    TDAOCancelamento::excluiLancto(db, c);
            eventoDoCancelamento(db, p,
                                 (p.item == 0 ? QStringLiteral("Cancelamento de recebimento do devedor ")
                                              : QStringLiteral("Cancelamento de recebimento do credor "))
                                     + QString::number(pessoa) + QLatin1Char(' ') + p.justificativa,
                                 QStringLiteral("o cancelamento do recibo ") + QString::number(nrRecibo));
        },
        [](const QString& mensagem) { return QStringLiteral("Você não pode excluir este Recibo!\rMotivo: ") + mensagem; },
        QStringLiteral("Recibo excluído com sucesso!"));
}

// The till movements of an operator: opening (2), supply (3), withdrawal in money (4) or cheques (5).
Desfecho cancelaMovimentoCaixa(const QSqlDatabase& db, const PedidoCancelamento& p)
{
    const QString numero = p.lancamento.trimmed();
    const int pessoa = p.pessoa();
    const int item = p.item;
    const QString categoria = item == 2 ? QStringLiteral("Abertura") : item == 3 ? QStringLiteral("Suprimento") : QStringLiteral("Sangria");
    const QString especie = item == 4 ? QStringLiteral("Dinheiro") : item == 5 ? QStringLiteral("Cheque") : QString();
    // The look-up ends before the transaction: a read left open would hold its old snapshot into it.
    // The day and value of the safe book's twin are those of the rows the claim removes.
    {
        zv::db::Consulta q(db);
        q.prepara(QStringLiteral("SELECT 1 FROM Caixa C WHERE C.dsLancamento = :L AND C.cdPessoa = :P "
                                 "AND C.dsStatus = 'N' AND C.dsCaixa LIKE :C")
                  + (especie.isEmpty() ? QString() : QStringLiteral(" AND C.dsExtenso = :E"))
                  + (item == 2 ? QStringLiteral(" AND EXISTS (SELECT 1 FROM Lancto L WHERE L.dsLancamento = C.dsLancamento AND "
                                                "L.cdPessoa = C.cdPessoa AND L.dsStatus = C.dsStatus)")
                               : QString())
                  + QStringLiteral(" ORDER BY C.cdCaixa"));
        q.param(QStringLiteral("L"), numero)
            .param(QStringLiteral("P"), pessoa)
            .param(QStringLiteral("C"), categoria + QLatin1Char('%'));
        if (!especie.isEmpty())
            q.param(QStringLiteral("E"), especie);
        q.executa();
        if (!q.proxima()) {
            const char* falta[] = {"",
                                   "",
                                   "Abertura não encontrada!!!",
                                   "Suprimento não encontrado!!!",
                                   "Sangria em DINHEIRO não encontrada!",
                                   "Sangria em CHEQUE não encontrada!"};
            zv::mensagens().informa(QString::fromUtf8(falta[item]));
            return Desfecho::NaoEncontrado;
        }
    }

    // The opening asks whether the operator's latest turn (the latest day, and its latest turn
    // that day) may be opened again.
    bool reabre = false;
    int turno = 0;
    QDate diaTurno;
    if (item == 2) {
        zv::db::Consulta a(db, QStringLiteral("SELECT cdTurno, dtCaixa FROM AbreCupom WHERE cdPessoa = :P "
                                              "ORDER BY dtCaixa DESC, cdTurno DESC LIMIT 1"));
        a.executa({{"P", pessoa}});
        if (a.proxima()) {
            turno = a.valor(0).toInt();
            diaTurno = zv::db::momentoDe(a.valor(1)).date();
        }
        reabre = zv::mensagens().pergunta(QStringLiteral("Solicitar a reabertura do caixa turno: %1 ?").arg(turno));
    }
    const char* erros[] = {"",
                           "",
                           "Você não pode excluir esta abertura!",
                           "Você não pode excluir este suprimento!",
                           "Você não pode excluir esta sangria!",
                           "Você não pode excluir esta sangria!"};
    const char* sucesso[] = {"",
                             "",
                             "Abertura excluída com sucesso!",
                             "Suprimento excluído com sucesso!",
                             "Sangria em DINHEIRO excluída com sucesso!",
                             "Sangria em CHEQUE excluída com sucesso!"};
    const auto corpo = [&] {
        const TChaveDocumento chave{numero, pessoa, QStringLiteral("N")};
        // The claim, the first write: the movement's own cash rows by their key (a withdrawal takes
        // only the rows of its own means of payment). A second workstation finds them gone.
        const QList<TDAOCaixa::Removida> removidas = TDAOCancelamento::excluiCaixasDeCaixa(db, chave, categoria, especie);
        exigeReclamado(int(removidas.size()));
        if (reabre && diaTurno.isValid())
            TDAOCancelamento::excluiAbertura(db, pessoa, turno, diaTurno);
        // The launch goes with its last cash row: a withdrawal in money and cheques keeps it while
        // the other means' row stays, so no cash row names a launch that is gone.
        TDAOLancto::excluiDoDocumento(db, chave, QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM Caixa C WHERE C.dsLancamento = "
                                                                "Lancto.dsLancamento AND C.cdPessoa = Lancto.cdPessoa "
                                                                "AND C.dsStatus = Lancto.dsStatus)"));
        // Its twin in the safe's book, as the back-office save wrote it: one row, never every
        // row of that day and value.
        zv::caixa::TDAOMovCaixa::Linha gemeo;
        gemeo.cdPessoa = pessoa;
        gemeo.dtData = removidas.first().dtData;
        gemeo.vlValor = removidas.first().vlValor;
        gemeo.dsHistorico = categoria;
        gemeo.dsTipo = item <= 3 ? QStringLiteral("D") : QStringLiteral("C");
        gemeo.dsFlag = especie;
        zv::caixa::TDAOMovCaixa::excluiGemeo(db, gemeo);
        const char* eventos[] = {"",
                                 "",
                                 "Exclusão da abertura do caixa ",
                                 "Exclusão de suprimento do caixa ",
                                 "Exclusão de sangria em dinheiro ",
                                 "Exclusão de sangria em cheque "};
        eventoDoCancelamento(db, p,
                             QString::fromUtf8(eventos[item]) + QString::number(pessoa) + QLatin1Char(' ') + p.justificativa,
                             QStringLiteral("o cancelamento do lançamento ") + numero);
    };
    return executaCancelamento(
        db, corpo, [&](const QString&) { return QString::fromUtf8(erros[item]); },
        QString::fromUtf8(sucesso[item]) +
            QStringLiteral(" Será necessáro sincronizar o caixa na data do lançamento que você acabou de excluir."));
}

Desfecho cancelaCofre(const QSqlDatabase& db, const PedidoCancelamento& p)
{
    bool ok = false;
    const qint64 codigo = p.lancamento.trimmed().toLongLong(&ok);
    if (!ok || !zv::caixa::TDAOMovCaixa::existe(db, codigo)) {
        zv::mensagens().informa(QStringLiteral("Lançamento não encontrado!!!"));
        return Desfecho::NaoEncontrado;
    }
    if (!zv::mensagens().pergunta(QStringLiteral("Tem certeza que deseja cancelar o lançamento de nº: ") + QString::number(codigo)))
        return Desfecho::NaoEncontrado;
    return executaCancelamento(
        db,
        [&] {
            exigeReclamado(zv::caixa::TDAOMovCaixa::exclui(db, codigo) ? 1 : 0);
            eventoDoCancelamento(db, p,
                                 QStringLiteral("Exclusão de lançamento no caixa (cofre) ") + p.cdPessoa.trimmed()
                                     + QLatin1Char(' ') + p.justificativa,
                                 QStringLiteral("o cancelamento do lançamento no cofre ") + QString::number(codigo));
        },
        erroLancamento, QStringLiteral("Lançamento excluído com sucesso!"));
}

Desfecho cancelaFabricacao(const QSqlDatabase& db, const PedidoCancelamento& p)
{
    const TChaveDocumento chave{p.lancamento.trimmed(), p.pessoa(), QStringLiteral("V")};
    if (zv::db::escalar(db, QStringLiteral("SELECT 1 FROM Lancto WHERE dsLancamento = :L AND cdPessoa = :P AND dsStatus = 'V'"),
                        {{"L", chave.dsLancamento}, {"P", chave.cdPessoa}})
            .isNull()) {
        zv::mensagens().informa(QStringLiteral("Lançamento não encontrado!!!"));
        return Desfecho::NaoEncontrado;
    }
    return executaCancelamento(
        db,
        [&] {
            // The claim, the first write: the launch row by its key. A second workstation finds it
            // gone and moves no stock. The items stay, as the history of the production.
            exigeReclamado(TDAOCancelamento::excluiLancto(db, chave));
            QList<QPair<int, double>> estoque;
            QList<int> produtos;
            zv::db::Consulta q(db,
                               QStringLiteral("SELECT I.cdProduto, I.nrQtd, COALESCE(I.dsnumserie, '') FROM IteLcto I INNER JOIN Produto P "
                                              "ON P.cdProduto = I.cdProduto WHERE I.dsLancamento = :L AND I.cdPessoa = :P "
                                              "AND I.dsStatus = 'V' ORDER BY I.cdIteLcto NULLS FIRST"));
            q.executa({{"L", chave.dsLancamento}, {"P", chave.cdPessoa}});
            while (q.proxima()) {
                const double qtd = std::round(q.valor(1).toDouble() * 1000.0) / 1000.0;
                // An ingredient the production consumed goes back; the product it made goes out.
                const bool ingrediente = q.valor(2).toString().trimmed() == QLatin1String("1");
                estoque.append({q.valor(0).toInt(), ingrediente ? -qtd : qtd});
                produtos << q.valor(0).toInt();
            }
            // The sale's lock order: every product in code order before the first change.
            zv::dominio::travaProdutos(db, produtos, zv::dominio::TravaProduto::Alterar);
            TDAOProduto::BaixarEstoques(db, estoque, estoque);
            eventoDoCancelamento(db, p,
                                 QStringLiteral("Exclusão de Fabricação de produtos ") + p.cdPessoa.trimmed() + QLatin1Char(' ')
                                     + p.justificativa,
                                 QStringLiteral("o cancelamento da fabricação ") + chave.dsLancamento);
        },
        erroLancamento, QStringLiteral("Lançamento excluído com sucesso!"));
}

} // namespace

Desfecho CancelaOutros(const QSqlDatabase& db, const PedidoCancelamento& p, const OpcoesCancelamento& opcoes)
{
    if (p.lancamento.trimmed().isEmpty()) {
        zv::mensagens().informa(QStringLiteral("Você deve digitar o nº do recibo a ser cancelado!"));
        return Desfecho::NaoEncontrado;
    }
    if (p.cdPessoa.trimmed().isEmpty()) {
        zv::mensagens().informa(QStringLiteral("Você deve selecionar o ") + p.rotuloPessoa + QStringLiteral("!"));
        return Desfecho::Desistiu;
    }
    if (!zv::mensagens().pergunta(QStringLiteral("Confirma o cancelamento deste Pagamento/Recebimento/Consulta Caixa/Fabricação?")))
        return Desfecho::Desistiu;
    switch (p.item) {
    case 0:
    case 1: return cancelaRecibo(db, p, opcoes);
    case 2:
    case 3:
    case 4:
    case 5: return cancelaMovimentoCaixa(db, p);
    case 6: return cancelaCofre(db, p);
    case 7: return cancelaFabricacao(db, p);
    default: return Desfecho::Desistiu;
    }
}

} // namespace zv::posvenda

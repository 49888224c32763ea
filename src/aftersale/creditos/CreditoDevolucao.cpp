/*
 * Keeps the credits stored as "Y" launches with their instalments: lists those with a balance,
 * adds, changes and deletes them, and builds their printed slip. Both saves pass `confere` before
 * a transaction opens, turn the screen's data into a record with `linha`, and log an event before
 * confirming. A change or deletion claims the document, then locks the person's credit, then the
 * instalment, and only then reads what was spent; the two must keep the same order, or two
 * workstations could block each other. Refusals leave the transaction's scope as exceptions and
 * become a message and a result afterwards.
 */
#include "aftersale/creditos/CreditoDevolucao.h"

#include "aftersale/creditos/CreditoUsado.h"
#include "domain/documentos/DAOContas.h"
#include "domain/documentos/DAOLancto.h"
#include "domain/documentos/DAOParcela.h"
#include "domain/documentos/SaldoParcela.h"
#include "frame/data/ImpressaoBalcao.h"
#include "frame/data/LogEventos.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/core/ConfereDocumento.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"
#include "platform/db/Transacao.h"
#include "platform/ui/Mensagens.h"

#include <optional>

namespace zv::posvenda {

namespace {

// Shared by the inclusion, change and deletion events, so the three stay under the same option in
// the log.
const QString kOpcao = QStringLiteral("17");

// The inner `registra` runs first, and its result tells `nomeiaDocumento` which event to name.
// Callers run this on the save's own connection before `confirma`, so the event and the credit are
// meant to stand or fall together. The value logged is the credit's full value, not its balance.
void eventoCredito(const QSqlDatabase& db, const QString& texto, const TDadosCredito& c, int cdUsuario)
{
    LogEventos::nomeiaDocumento(db, QStringLiteral("o crédito ") + c.numero,
                                LogEventos::registra(texto, c.numero, {}, c.valor, cdUsuario, kOpcao, {}, db));
}

TDAOContas::TCreditoDevolucao linha(LadoCredito lado, const TDadosCredito& c)
{
    TDAOContas::TCreditoDevolucao l;
    l.chave = c.chave();
    l.dtEmissao = c.emissao;
    l.cdComissao = c.cdVendedor.value_or(0);
    l.vlValor = c.valor;
    l.cdTipo = lado == LadoCredito::Cliente ? 2 : 1;
    l.dsObs = c.observacoes;
    return l;
}

// The checks before a credit's transaction; false after the refusal's message.
bool confere(LadoCredito lado, const TDadosCredito& c)
{
    // Checks run one at a time and stop at the first refusal, so the user sees a single message.
    // Zero is refused along with negatives: the list shows only balances above zero, so a credit
    // of 0,00 would never appear in it.
    if (c.valor <= zv::Currency()) {
        zv::mensagens().informa(QStringLiteral("Não é possível salvar um crédito com valor menor ou igual a zero"));
        return false;
    }
    // The person and the salesperson are entries of their lists: a name typed over a choice left
    // no code, and the credit is never saved on nobody or on the one chosen before.
    if (c.cdPessoa <= 0) {
        zv::mensagens().informa(lado == LadoCredito::Cliente ? QStringLiteral("Selecione um cliente da lista!")
                                                             : QStringLiteral("Selecione um fornecedor da lista!"));
        return false;
    }
    if (!c.cdVendedor) {
        zv::mensagens().informa(QStringLiteral("Selecione um vendedor da lista!"));
        return false;
    }
    // These two run before `inclui` and `altera` enter their try blocks, so an exception out of
    // them reaches the caller instead of becoming one of the messages there.
    zv::exigeDinheiro(c.valor, QStringLiteral("Valor"));
    zv::exigeTexto(c.numero, QStringLiteral("Lançamento"), 8);
    return true;
}

// The side is not stored with the credit: it follows from whether the person has a supplier row
// now. `preparaLista` puts NOT before this test for customers, so each credit falls on exactly one
// side, and a person who gains a supplier row takes existing credits to the suppliers' list.
const QString kPessoaDoLado = QStringLiteral("EXISTS (SELECT 1 FROM Fornecedor F WHERE F.cdPessoa = L.cdPessoa)");

} // namespace

// "55 -c" becomes "55-C". Only the space character is removed, inside the text as well as at its
// ends; tabs and other blanks stay.
QString TCreditoDevolucao::normalizaNumero(const QString& texto)
{
    QString r = texto.toUpper();
    r.remove(QLatin1Char(' '));
    return r;
}

void TCreditoDevolucao::preparaLista(zv::db::Consulta& q, LadoCredito lado, const TFiltroCredito& f)
{
    // The balance expression is built once for the instalment's alias PA and used twice, in the
    // SELECT and in the WHERE, because a WHERE cannot refer to the output name Saldo.
    const QString saldo = zv::dominio::sqlSaldoParcela(QStringLiteral("PA"));
    // The instalment is matched on number, person and status together, since a number alone may
    // belong to several persons. The LEFT JOINs keep a credit whose person or salesperson has no
    // row, with an empty name. `lista` reads these columns by position, so a column inserted or
    // moved here must be followed there.
    QString sql = QStringLiteral("SELECT L.dsLancamento AS DsLacnto, L.cdPessoa AS cdpessoa, L.cdComissao AS cdcomissao, "
                                 "L.dtEmissao AS Data, %1 AS Saldo, L.vlValor AS Valor, L.dsUf AS UF, P.nmPessoa AS Cliente, "
                                 "L.dsObs AS dsObs, FU.nmFuncionario AS Vendedor FROM Parcela PA JOIN Lancto L "
                                 "ON L.dsLancamento = PA.dsLancamento AND L.cdPessoa = PA.cdPessoa AND L.dsStatus = PA.dsStatus "
                                 "LEFT JOIN Pessoa P ON P.cdPessoa = L.cdPessoa LEFT JOIN Funcionario FU ON FU.cdPessoa = L.cdComissao "
                                 "WHERE L.dsStatus = 'Y' AND COALESCE(L.cdConvenio, 0) = 0 AND COALESCE(L.dsCancelado, '') = '' "
                                 "AND %2%3 AND %1 > 0")
                      .arg(saldo, lado == LadoCredito::Cliente ? QStringLiteral("NOT ") : QString(), kPessoaDoLado);
    // Each text filter keeps the values beginning with the text (the person's name with the text as
    // typed, the others trimmed), case and accents ignored.
    std::optional<zv::db::FiltroTexto> texto;
    // Adds the condition to the statement now but keeps the filter object in `texto`, because its
    // value can only be bound after `prepara` has received the finished SQL.
    const auto comeca = [&](const QString& coluna, const QString& t) {
        texto = zv::db::filtroTexto(coluna, QStringLiteral("TEXTO"), t, zv::db::Busca::ComecaCom);
        sql += QStringLiteral(" AND ") + texto->sql;
    };
    switch (f.campo) {
    case CampoFiltroCredito::Lancamento: comeca(QStringLiteral("L.dsLancamento"), f.texto.trimmed()); break;
    case CampoFiltroCredito::Pessoa: comeca(QStringLiteral("P.nmPessoa"), f.texto); break;
    case CampoFiltroCredito::Estado: comeca(QStringLiteral("L.dsUf"), f.texto.trimmed()); break;
    case CampoFiltroCredito::Data: sql += QStringLiteral(" AND L.dtEmissao BETWEEN :DE AND :ATE"); break;
    case CampoFiltroCredito::Todos: break;
    }
    // Two suppliers' credits may share a number: the person's code settles their order.
    sql += QStringLiteral(" ORDER BY L.dtEmissao NULLS FIRST, L.dsLancamento, L.cdPessoa");
    // Preparation comes after the ORDER BY is appended and before any binding. The date parameters
    // are bound only when the Data case put :DE and :ATE in the text.
    q.prepara(sql);
    if (f.campo == CampoFiltroCredito::Data)
        q.param(QStringLiteral("DE"), f.de).param(QStringLiteral("ATE"), f.ate);
    else if (texto)
        texto->vincula(q);
}

QList<TDadosCredito> TCreditoDevolucao::lista(const QSqlDatabase& db, LadoCredito lado, const TFiltroCredito& f)
{
    zv::db::Consulta q(db);
    preparaLista(q, lado, f);
    q.executa();
    QList<TDadosCredito> r;
    // Position 6, the state, is skipped because TDadosCredito has no field for it. A null
    // salesperson leaves `cdVendedor` empty rather than 0, which `confere` then refuses until one
    // is chosen.
    while (q.proxima()) {
        TDadosCredito c;
        c.numero = q.valor(0).toString();
        c.cdPessoa = q.valor(1).toInt();
        if (!q.valor(2).isNull())
            c.cdVendedor = q.valor(2).toInt();
        // Only the day is kept; `comoCarregado` later compares this date with the stored one to
        // tell whether the credit changed.
        c.emissao = zv::db::momentoDe(q.valor(3)).date();
        c.saldo = zv::Currency::deVariant(q.valor(4));
        c.valor = zv::Currency::deVariant(q.valor(5));
        c.pessoa = q.valor(7).toString();
        c.observacoes = q.valor(8).toString();
        c.vendedor = q.valor(9).toString();
        r.append(c);
    }
    return r;
}

namespace {

// A refusal shown as a warning, its text as it stands; `desatualizada`: the copy on screen is stale.
struct RecusaCredito : zv::Erro {
    RecusaCredito(const QString& texto, bool desatualizada = false)
        : zv::Erro(texto)
        , desatualizada(desatualizada)
    {}
    // Read by `altera` alone, to choose between Desatualizada and Recusada; the other catches need
    // just the message.
    bool desatualizada;
};

// The credit's person, read inside the save's transaction: a code that is no person's (typed, or
// deleted on another workstation) is refused, naming it.
void exigePessoa(const QSqlDatabase& db, LadoCredito lado, int cdPessoa)
{
    // `SELECT 1` gives null only when no row matches, so null means there is no such person.
    // `lado` just picks the word in the message; it does not test which side the person belongs
    // to.
    if (zv::db::escalar(db, QStringLiteral("SELECT 1 FROM Pessoa WHERE cdPessoa = :C"), {{"C", cdPessoa}}).isNull())
        throw RecusaCredito(QStringLiteral("O código de \"%1\" (%2) não é de uma pessoa cadastrada. Nada foi gravado.")
                                .arg(lado == LadoCredito::Cliente ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"))
                                .arg(cdPessoa));
}

} // namespace

bool TCreditoDevolucao::inclui(const QSqlDatabase& db, LadoCredito lado, const TDadosCredito& c, int cdUsuario)
{
    if (!confere(lado, c))
        return false;
    // Customers' credit numbers are unique among all credits; a supplier's among its own.
    QString sql = QStringLiteral("SELECT 1 FROM Lancto WHERE dsLancamento = :N AND dsStatus = 'Y'");
    // The supplier condition and its parameter are added under the same test, here and below, so
    // :P is bound exactly when the statement has it. With 55-C held by supplier 10, supplier 12
    // may still use 55-C, but a customer may not. The search ignores `dsCancelado`, so a cancelled
    // credit still in the table keeps its number taken.
    if (lado == LadoCredito::Fornecedor)
        sql += QStringLiteral(" AND cdPessoa = :P");
    zv::db::Consulta q(db, sql);
    q.param(QStringLiteral("N"), c.numero);
    if (lado == LadoCredito::Fornecedor)
        q.param(QStringLiteral("P"), c.cdPessoa);
    if (q.executa().proxima()) {
        zv::mensagens().informa(QStringLiteral("Já existe um item cadastrado com esse nº identificador!"));
        return false;
    }
    try {
        zv::db::Transacao t(db);
        // `confere` has already refused this case; the guard keeps `linha` from writing code 0
        // should that check ever change.
        if (!c.cdVendedor)
            throw zv::Erro(QStringLiteral("Crédito sem vendedor."));
        exigePessoa(db, lado, c.cdPessoa);
        TDAOContas::insereCredito(db, linha(lado, c));
        eventoCredito(db, QStringLiteral("Inclusão Credito módulo VORN"), c, cdUsuario);
        t.confirma();
    } catch (const RecusaCredito& e) {
        // This catch must stay ahead of the std::exception one, or the specific reason would be
        // lost to the generic text. The transaction object is already destroyed here, so no
        // message box waits for the user with the transaction open.
        zv::mensagens().avisa(e.mensagem());
        return false;
    } catch (const zv::db::CopiaVencida& e) {
        zv::mensagens().avisa(zv::mensagemDe(e)); // the salesman or person chosen, deleted meanwhile
        return false;
    } catch (const std::exception& e) {
        // A lost connection says how the save turned out; any other failure keeps the plain refusal.
        zv::mensagens().avisa(zv::db::perdeuAConexao(e) ? zv::mensagemDe(e) : QStringLiteral("Inclusão Cancelada"));
        return false;
    }
    zv::mensagens().informa(QStringLiteral("Inclusão Ok!"));
    return true;
}

namespace {

// Whether the stored credit still holds what the screen loaded.
bool comoCarregado(const std::optional<TDAOContas::TCreditoDevolucao>& gravado, const TDadosCredito& c)
{
    // Number and person are not compared because they are the key the credit was read by: one
    // moved to another person is simply not found, and the empty optional gives false. The balance
    // is not compared either, so a spending since loading does not by itself make the copy stale;
    // `altera` weighs spendings separately.
    return gravado && gravado->cdComissao == c.cdVendedor.value_or(0) && gravado->dtEmissao == c.emissao &&
           gravado->vlValor == c.valor && gravado->dsObs == c.observacoes;
}

} // namespace

TCreditoDevolucao::Alteracao TCreditoDevolucao::altera(const QSqlDatabase& db, LadoCredito lado, const TDadosCredito& carregado,
                                                       const TDadosCredito& c, int cdUsuario)
{
    if (!confere(lado, c))
        return Alteracao::Recusada;
    // The key comes from the loaded copy, never from `c`, whose person may be the new one and
    // whose number may have been retyped.
    const TChaveDocumento original = carregado.chave();
    const QString desatualizado =
        QStringLiteral("O crédito %1 foi alterado ou excluído em outra estação depois de aberto nesta tela. Nada foi gravado: "
                       "a lista foi lida de novo; abra o crédito e altere-o outra vez.")
            .arg(original.dsLancamento);
    try {
        zv::db::Transacao t(db);
        if (!c.cdVendedor)
            throw zv::Erro(QStringLiteral("Crédito sem vendedor."));
        // The claim, the first write: the credit loaded, still there and not cancelled, under the
        // document's lock, taken before the credit's as a cancellation takes them. Then read again
        // under the lock every spending, deletion and change of the person's credit takes, with its
        // instalment locked: what is checked here is what is written.
        if (!TDAOLancto::reclamaCopia(db, original, std::nullopt))
            throw RecusaCredito(desatualizado, true);
        TDAOParcela::travaCredito(db, original.cdPessoa);
        TDAOParcela::travaDoDocumento(db, original);
        if (!comoCarregado(TDAOContas::leCredito(db, original), carregado))
            throw RecusaCredito(desatualizado, true);
        // The person is looked up and the spendings are barred only when the person changes; other
        // fields of a partly spent credit may still be altered. The spendings are searched under
        // the original key, the one they were made with.
        if (c.cdPessoa != original.cdPessoa) {
            exigePessoa(db, lado, c.cdPessoa);
            const QList<TDAOParcela::CreditoUsado> usados = TDAOParcela::creditoUsado(db, original);
            const QString outro = lado == LadoCredito::Cliente ? QStringLiteral("cliente") : QStringLiteral("fornecedor");
            if (!usados.isEmpty())
                throw RecusaCredito(QStringLiteral("O crédito %1 já foi usado e não pode passar para outro %2:")
                                        .arg(original.dsLancamento, outro)
                                    + linhasCreditoUsado(usados)
                                    + QStringLiteral("\rNada foi gravado. Para mudá-lo, cancele primeiro em Movimentação > "
                                                     "Cancelamento a venda, a entrada ou o recebimento que usou o crédito, o que "
                                                     "o devolve."));
        }
        // A value below what was already spent would leave a balance below zero, written off unseen.
        zv::Currency usado;
        for (const TDAOParcela::CreditoUsado& u : TDAOParcela::creditoUsado(db, original))
            usado += u.usado;
        // With 10,00 already spent of 30,00, a new value of 9,99 is refused while 10,00 is
        // accepted and leaves nothing to spend.
        if (c.valor < usado)
            throw RecusaCredito(QStringLiteral("O crédito %1 já teve %2 usados; o valor não pode ficar abaixo disso. Nada foi gravado.")
                                    .arg(original.dsLancamento, usado.formata(2)),
                                false);
        // Zero is taken as no credit left under the original key, and the exception leaves before
        // `confirma`.
        if (TDAOContas::alteraCredito(db, original, linha(lado, c)) == 0)
            throw RecusaCredito(desatualizado, true);
        // The event must carry the number the credit is stored under, so a copy takes the original
        // one in place of whatever the screen shows; the person and value logged are the new ones.
        TDadosCredito gravado = c;
        gravado.numero = original.dsLancamento;
        eventoCredito(db, QStringLiteral("Alteração de Crédito módulo VORN"), gravado, cdUsuario);
        t.confirma();
    } catch (const RecusaCredito& e) {
        zv::mensagens().avisa(e.mensagem());
        // The stale message already tells the user that the list was read again, so a caller that
        // receives Desatualizada has to reload it.
        return e.desatualizada ? Alteracao::Desatualizada : Alteracao::Recusada;
    } catch (const std::exception& e) {
        zv::mensagens().informa(zv::db::perdeuAConexao(e) ? zv::mensagemDe(e) : QStringLiteral("Não é possivel Alterar!"));
        return Alteracao::Recusada;
    }
    zv::mensagens().informa(QStringLiteral("Alteração Ok!"));
    return Alteracao::Gravada;
}

// The answer holds only for the moment it is read, which is why `exclui` asks again once it has
// the locks. The spent lines are appended after `arg`, so a percent sign in a document's number is
// not taken for a placeholder.
QString TCreditoDevolucao::recusaExclusao(const QSqlDatabase& db, const TChaveDocumento& chave)
{
    const QList<TDAOParcela::CreditoUsado> usados = TDAOParcela::creditoUsado(db, chave);
    if (usados.isEmpty())
        return {};
    return QStringLiteral("O crédito %1 já foi usado e não pode ser excluído:").arg(chave.dsLancamento) + linhasCreditoUsado(usados)
           + QStringLiteral("\rCancele primeiro em Movimentação > Cancelamento a venda, a entrada ou o recebimento que usou o "
                            "crédito, o que o devolve; depois exclua o crédito.");
}

// `valor` goes only into the log event; it takes no part in deciding whether the credit may be
// deleted.
bool TCreditoDevolucao::exclui(const QSqlDatabase& db, const TChaveDocumento& chave, zv::Currency valor, int cdUsuario)
{
    // The credit gone (deleted or cancelled elsewhere, or not this person's): the reason, not the
    // generic refusal of a failed deletion.
    const QString naoExiste = QStringLiteral("O crédito %1 não existe mais para esta pessoa (excluído ou cancelado em outra "
                                             "estação). Nada foi excluído.")
                                  .arg(chave.dsLancamento);
    try {
        zv::db::Transacao t(db);
        // The claim first, under the document's lock (before the credit's, as a cancellation takes
        // them); then read again under the credit's lock: a spending since the question is either
        // seen here or comes after and finds the credit gone.
        if (!TDAOLancto::reclamaCopia(db, chave, std::nullopt))
            throw RecusaCredito(naoExiste);
        TDAOParcela::travaCredito(db, chave.cdPessoa);
        TDAOParcela::travaDoDocumento(db, chave);
        const QString recusa = recusaExclusao(db, chave);
        if (!recusa.isEmpty())
            throw RecusaCredito(recusa);
        if (TDAOContas::apagaCredito(db, chave) == 0)
            throw RecusaCredito(naoExiste);
        // The event is recorded after the deletion succeeded and before `confirma`, so a refused
        // deletion never gets this far and logs nothing.
        LogEventos::nomeiaDocumento(db, QStringLiteral("a exclusão do crédito ") + chave.dsLancamento,
                                    LogEventos::registra(QStringLiteral("Exclusão Credito módulo VORN"), chave.dsLancamento, {},
                                                         valor, cdUsuario, kOpcao, {}, db));
        t.confirma();
    } catch (const RecusaCredito& e) {
        zv::mensagens().avisa(e.mensagem());
        return false;
    } catch (const std::exception& e) {
        zv::mensagens().avisa(zv::db::perdeuAConexao(e) ? zv::mensagemDe(e) : QStringLiteral("Você não pode excluir este Crédito!"));
        return false;
    }
    zv::mensagens().informa(QStringLiteral("Exclusão ok!"));
    return true;
}

// Rulers and notes are 45 characters wide. Each branch by side changes texts in place except the
// amounts, where a customer gets two lines and a supplier one, which makes the 26 and 25 lines.
QStringList TCreditoDevolucao::comprovante(LadoCredito lado, const TDadosCredito& c, const QString& nmEmpresa)
{
    const QString sinais(45, QLatin1Char('='));
    const bool cliente = lado == LadoCredito::Cliente;
    QStringList r;
    r << QStringLiteral(" ") << QStringLiteral("       **S E M  V A L O R  F I S C A L**") << QStringLiteral(" ") << sinais;
    r << (cliente ? QStringLiteral("           **CREDITO PARA CLIENTE**") : QStringLiteral("       **CREDITO PARA FORNECEDOR**"));
    r << nmEmpresa.left(40) << sinais;
    r << (cliente ? QStringLiteral("Cliente: ") : QStringLiteral("Fornecedor: ")) + QString::number(c.cdPessoa) +
             QLatin1Char('-') + c.pessoa;
    r << sinais;
    r << QStringLiteral("N. ") + c.numero + QStringLiteral("       Data:   ") + c.emissao.toString(QStringLiteral("dd/MM/yyyy"));
    r << QStringLiteral("Vendedor: ") + c.vendedor;
    r << sinais << QStringLiteral("Observacoes: ");
    // Five slices of 45 hold 225 characters, and anything beyond is left off the slip. A note of
    // 100 characters gives lines of 45, 45 and 10 and two empty ones, so the slip's length does
    // not vary with the note.
    for (int i = 0; i < 5; ++i)
        r << c.observacoes.mid(i * 45, 45);
    r << QStringLiteral(" ") << QStringLiteral(" ");
    if (cliente) {
        r << QStringLiteral("Valor do Credito: R$ ") + c.valor.formata(2);
        r << QStringLiteral("Saldo Restante..: R$ ") + c.saldo.formata(2);
    } else {
        r << QStringLiteral("VALOR DO CREDITO: R$") + c.saldo.formata(2);
    }
    r << QStringLiteral(" ") << QStringLiteral(" ");
    r << QStringLiteral("  ") + QString(39, QLatin1Char('_'));
    r << QString(20, QLatin1Char(' ')) + QStringLiteral("Visto");
    return r;
}

QString TCreditoDevolucao::nomePessoa(const QSqlDatabase& db, int cdPessoa)
{
    // With no matching row the null value turns into an empty string, so a person stored with a
    // blank name gives the same answer.
    return zv::db::escalar(db, QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = :C"), {{"C", cdPessoa}}).toString();
}

bool TCreditoDevolucao::imprimeComprovante(LadoCredito lado, const TDadosCredito& c, const QString& nmEmpresa)
{
    // Only zv::Erro is turned into a message and false; any other exception goes on to the caller.
    try {
        ImprimeTextoBalcao(comprovante(lado, c, nmEmpresa));
    } catch (const zv::Erro& e) {
        zv::mensagens().erro(e.mensagem());
        return false;
    }
    return true;
}

} // namespace zv::posvenda

/*
 * Keeps the logins (Senha) and their rights (Permissao), which are tied by login name and not by a
 * key. A stored password is either a hash or the older scrambled text: confere accepts both, and
 * atualizaLegado turns the second into the first through gravaHash. Rights rows may carry a
 * password of their own, which contaPermissoes compares only while the login's is still scrambled.
 * gravaPermissoesAlteradas can reach substituiPermissoes, which opens a Transacao inside the one
 * already open, so Transacao has to allow nesting.
 */
#include "frame/data/SenhaUsuario.h"
#include "frame/session/CatalogoPermissoes.h"
#include "frame/util/Cifra.h"
#include "frame/data/LogEventos.h"
#include "platform/core/Erro.h"
#include "platform/core/HashSenha.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Dialeto.h"
#include "platform/db/Referencias.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"

#include <QMap>

namespace SenhaUsuario {
namespace {

// Blanks at the end of a name do not count, as on the database server the logins were made for.
const QString FiltroNome = QStringLiteral("zv_fold(RTRIM(dsNome)) = zv_fold(RTRIM(:nome))");

void gravaLog(const QSqlDatabase& db, const QString& evento, const QString& lancamento, int usuario, const QString& opcao)
{
    LogEventos::registra(evento, lancamento, {}, {}, usuario, opcao, {}, db);
}

} // namespace

QString administrador() { return QStringLiteral("ADM"); }

QString geraHash(const QString& senha) { return zv::geraHashSenha(senha); }

// Encoded Argon2 hashes start with this mark; whatever else is stored is taken as the scrambled
// form, here and in the methods that branch on ehHash.
bool ehHash(const QString& armazenada) { return armazenada.startsWith(QLatin1String("$argon2")); }

bool confere(const QString& digitada, const QString& armazenada)
{
    // A login without a stored password accepts no typing, not even an empty one.
    if (armazenada.isEmpty())
        return false;
    if (ehHash(armazenada))
        return zv::confereHashSenha(digitada, armazenada);
    return CodificaSenha(digitada, QStringLiteral("C")) == armazenada;
}

Usuario le(const QSqlDatabase& db, const QString& nome)
{
    // The folded comparison finds the candidates; the login named exactly wins, then the one that
    // differs only in case ("JOSÉ" typed names "José", never "Jose"), then the first by name and code.
    zv::db::Consulta q(db, QStringLiteral("SELECT cdPessoa, dsNome, dsSenha FROM Senha WHERE ") + FiltroNome
                               + QStringLiteral(" ORDER BY CASE WHEN dsNome = :exato THEN 0 ELSE 1 END NULLS FIRST, zv_ordem(dsNome), cdPessoa NULLS FIRST"));
    q.executa({{"nome", nome}, {"exato", nome}});
    Usuario u;
    int melhor = 3;
    while (q.proxima()) {
        const QString dsNome = q.valor(QStringLiteral("dsNome")).toString();
        // 0 is the exact name, 1 differs only in case, 2 matched only by folding or by end blanks.
        // Typing "JOSÉ" with "Jose" read first and "José" second takes grade 2, then replaces it
        // with grade 1. Equal grades keep the earlier row.
        const int grau = dsNome == nome ? 0 : dsNome.compare(nome, Qt::CaseInsensitive) == 0 ? 1 : 2;
        if (grau >= melhor)
            continue;
        melhor = grau;
        u.existe = true;
        u.cdPessoa = q.valor(QStringLiteral("cdPessoa")).toInt();
        u.dsNome = dsNome;
        u.dsSenha = q.valor(QStringLiteral("dsSenha")).toString();
        if (grau == 0)
            break;
    }
    return u;
}

QStringList nomes(const QSqlDatabase& db)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT dsNome FROM Senha ORDER BY zv_ordem(dsNome), cdPessoa NULLS FIRST"));
    q.executa();
    QStringList r;
    while (q.proxima())
        r << q.valor(0).toString();
    return r;
}

QString nomeDoUsuario(const QSqlDatabase& db, int cdPessoa)
{
    return zv::db::escalar(db, QStringLiteral("SELECT dsNome FROM Senha WHERE cdPessoa = :CODIGO"), {{"CODIGO", cdPessoa}})
        .toString();
}

bool existeUsuario(const QSqlDatabase& db)
{
    return zv::db::escalar(db, QStringLiteral("SELECT COUNT(*) FROM Senha")).toInt() > 0;
}

int contaPermissoes(const QSqlDatabase& db, const Usuario& u)
{
    // With a hash the name alone decides, since gravaHash empties the rights rows' password when
    // it replaces a scrambled one.
    if (ehHash(u.dsSenha))
        return zv::db::escalar(db, QStringLiteral("SELECT COUNT(*) FROM Permissao WHERE ") + FiltroNome, {{"nome", u.dsNome}})
            .toInt();
    // With a scrambled password a row counts when it has no password or the same one: rows holding
    // null, the login's text and another text count as 2.
    return zv::db::escalar(db,
                           QStringLiteral("SELECT COUNT(*) FROM Permissao WHERE ") + FiltroNome
                               + QStringLiteral(" AND (dsSenha IS NULL OR dsSenha = '' OR dsSenha = :senha)"),
                           {{"nome", u.dsNome}, {"senha", u.dsSenha}})
        .toInt();
}

void lePermissoes(const QSqlDatabase& db, const QString& dsNome, const std::function<bool(const LinhaPermissao&)>& linha)
{
    // The rows have no key: they are read by tag and then by their marks, so that every station and
    // both engines hand the rows (and the first of them a caller keeps) in one order.
    zv::db::Consulta q(db, QStringLiteral("SELECT nrTag, dsIncluir, dsAlterar, dsExcluir, dsVisualizar, dsImprimir, dsBaixa "
                                          "FROM Permissao WHERE ")
                               + FiltroNome
                               + QStringLiteral(" ORDER BY nrTag, dsIncluir NULLS FIRST, dsAlterar NULLS FIRST, dsExcluir NULLS FIRST, "
                                                "dsVisualizar NULLS FIRST, dsImprimir NULLS FIRST, dsBaixa NULLS FIRST"));
    q.executa({{"nome", dsNome}});
    while (q.proxima()) {
        LinhaPermissao l;
        // Positions follow the SELECT: 0 is the tag, 1 to 6 the marks from dsIncluir to dsBaixa; a
        // null mark becomes an empty text.
        for (int i = 0; i < 7; ++i)
            l[i] = q.valor(i).toString();
        if (!linha(l))
            break;
    }
}

// `senha` is not checked here: call this only after confere accepted that typing, or another text
// would become the password. True means that the login holds a hash; false, that gravaHash found
// the stored password already changed.
bool atualizaLegado(const QSqlDatabase& db, const Usuario& u, const QString& senha)
{
    // The whole password as typed: the legacy form counted only its first six characters, and a
    // hash of those alone would refuse the same typing from the next login on.
    return ehHash(u.dsSenha) || gravaHash(db, u, geraHash(senha));
}

bool gravaHash(const QSqlDatabase& db, const Usuario& u, const QString& hash)
{
    zv::db::Transacao t(db);
    // The old value in the WHERE makes the change conditional: if another station replaced the
    // password after `u` was read, no row matches and the answer is false. COALESCE lets a null
    // column compare as an empty text.
    const int n = zv::db::executa(db,
                                  QStringLiteral("UPDATE Senha SET dsSenha = :novo WHERE dsNome = :nome "
                                                 "AND COALESCE(dsSenha, '') = :antigo"),
                                  {{"novo", hash}, {"nome", u.dsNome}, {"antigo", u.dsSenha}});
    if (n == 0)
        return false;
    // Rows carrying another password were not counted by contaPermissoes, but a hashed login
    // counts rows by name alone. They are deleted first, because the UPDATE that follows empties
    // the passwords and would make them look like the others. Of rows with null, the login's text
    // and another text, two remain.
    if (!ehHash(u.dsSenha)) {
        zv::db::executa(db,
                        QStringLiteral("DELETE FROM Permissao WHERE ") + FiltroNome
                            + QStringLiteral(" AND dsSenha IS NOT NULL AND dsSenha <> '' AND dsSenha <> :antigo"),
                        {{"nome", u.dsNome}, {"antigo", u.dsSenha}});
        zv::db::executa(db, QStringLiteral("UPDATE Permissao SET dsSenha = NULL WHERE ") + FiltroNome, {{"nome", u.dsNome}});
    }
    t.confirma();
    return true;
}

bool criaAdministrador(const QSqlDatabase& db, const QString& senha)
{
    // Hashing takes a moment: done before the write lock is taken.
    const QString hash = geraHash(senha);
    try {
        zv::db::Transacao t(db);
        if (existeUsuario(db))
            return false;
        zv::db::executa(db, QStringLiteral("INSERT INTO Senha (cdPessoa, dsNome, dsSenha) VALUES (0, :nome, :senha)"),
                        {{"nome", administrador()}, {"senha", hash}});
        zv::db::Consulta ins(db, QStringLiteral("INSERT INTO Permissao (dsNome, nrTag, dsIncluir, dsAlterar, dsExcluir, "
                                                "dsVisualizar, dsImprimir, dsBaixa) VALUES (:nome, :tag, :n, :a, :e, "
                                                "'X', :i, :b)"));
        const QVariant nulo(QMetaType(QMetaType::QString));
        for (const auto& item : CatalogoPermissoes::itens()) {
            auto marca = [&](char letra) { return item.oferece(QLatin1Char(letra)) ? QVariant(QStringLiteral("X")) : nulo; };
            ins.executa({{"nome", administrador()}, {"tag", item.tag}, {"n", marca('N')}, {"a", marca('A')},
                         {"e", marca('E')}, {"i", marca('I')}, {"b", marca('B')}});
        }
        // Before confirma, so the user, the rights and the event are saved together. Option 13 is
        // SENHA in LogEventos::nomeOpcao.
        gravaLog(db, QStringLiteral("inclusão de senha do usuário: ") + administrador(), QStringLiteral("0"), 0,
                 QStringLiteral("13"));
        t.confirma();
        return true;
    } catch (const zv::db::ErroBanco& e) {
        // Another workstation created the first user at the same moment.
        if (e.violacaoUnica())
            return false;
        throw;
    }
}

void registraRecusa(const QSqlDatabase& db, const Usuario& u, const QString& onde)
{
    // An unknown login is logged by a fixed text, without the name typed, and under user 0.
    const QString quem = u.existe ? QStringLiteral("usuário ") + u.dsNome : QStringLiteral("usuário não cadastrado");
    gravaLog(db, QStringLiteral("Senha recusada (") + onde + QStringLiteral("): ") + quem,
             u.existe ? QString::number(u.cdPessoa) : QString(), u.existe ? u.cdPessoa : 0, QStringLiteral("13"));
}

// `hash` is stored as given, so it must come from geraHash. The employee check runs after the
// INSERT but before confirma: when it throws, the row is undone.
void insere(const QSqlDatabase& db, int cdPessoa, const QString& nome, const QString& hash)
{
    zv::db::Transacao t(db);
    zv::db::executa(db, QStringLiteral("INSERT INTO Senha (cdPessoa, dsNome, dsSenha) VALUES (:CDPESSOA, :DSNOME, :DSSENHA)"),
                    {{"CDPESSOA", cdPessoa}, {"DSNOME", nome}, {"DSSENHA", hash}});
    // The employee chosen may have been deleted by another station since.
    zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("Senha"), {QStringLiteral("cdPessoa")}, {QVariantList{cdPessoa}},
                                          QStringLiteral("o usuário %1").arg(nome));
    t.confirma();
}

// Answers 0 when the stored password is no longer `antigo`, and then nothing has changed. Unlike
// gravaHash it leaves the rights rows alone, so it suits a login that already holds a hash.
int trocaHash(const QSqlDatabase& db, const QString& nome, const QString& antigo, const QString& novo)
{
    zv::db::Transacao t(db);
    const int n = zv::db::executa(db, QStringLiteral("UPDATE Senha SET dsSenha = :novo WHERE dsNome = :nome AND dsSenha = :antigo"),
                                  {{"novo", novo}, {"nome", nome}, {"antigo", antigo}});
    t.confirma();
    return n;
}

int exclui(const QSqlDatabase& db, const QString& nome)
{
    zv::db::Transacao t(db);
    // The login is unique: its row goes whatever employee it names; rights belong to the login
    // name, so a later login of the same name must not find them.
    zv::db::exigeSemReferencias(db, QStringLiteral("Senha"), {{QStringLiteral("dsNome"), nome}});
    const int n = zv::db::executa(db, QStringLiteral("DELETE FROM Senha WHERE dsNome = :nome"), {{"nome", nome}});
    // Folded, so rights kept under another case or accent go too; they go even when the login was
    // not found and `n` is 0.
    zv::db::executa(db, QStringLiteral("DELETE FROM Permissao WHERE zv_fold(dsNome) = zv_fold(:nome)"), {{"nome", nome}});
    t.confirma();
    return n;
}

// Opens no Transacao: the row stays locked only as long as the caller's own transaction, which
// must be open before the call. False means that no such login exists.
bool travaUsuario(const QSqlDatabase& db, const QString& nome)
{
    return zv::db::leLinhaTravada(db, QStringLiteral("Senha"), {{QStringLiteral("dsNome"), nome}}, {}).has_value();
}

namespace {

// Same order as the `modos` array of linhaDoDireito, which pairs them by position; moving one name
// here would store a right under another column. dsVisualizar is absent because linhaDoDireito
// sets it to X itself.
const QStringList ColunasModos = {QStringLiteral("dsIncluir"), QStringLiteral("dsAlterar"), QStringLiteral("dsExcluir"),
                                  QStringLiteral("dsImprimir"), QStringLiteral("dsBaixa")};

zv::db::Colunas linhaDoDireito(const DireitoGravado& d)
{
    const QVariant* modos[] = {&d.incluir, &d.alterar, &d.excluir, &d.imprimir, &d.baixa};
    zv::db::Colunas l{{QStringLiteral("nrTag"), d.tag}, {QStringLiteral("dsVisualizar"), QStringLiteral("X")}};
    for (int i = 0; i < ColunasModos.size(); ++i)
        l.insert(ColunasModos[i], *modos[i]);
    return l;
}

// One row per tag under the login as given: rows of another spelling or repeated for a tag, as an
// older program left them, are merged as the login reads them (a column granted on any row wins).
void uneLinhasAntigas(const QSqlDatabase& db, const QString& nome)
{
    // Counts the rows spelled unlike `nome` and those whose tag occurs more than once. Two rows of
    // tag 7 under the exact name count as 2 and start the merge; one row per tag counts 0 and
    // leaves the table untouched.
    const bool dispersas =
        zv::db::escalar(db,
                        QStringLiteral("SELECT COUNT(*) FROM Permissao WHERE zv_fold(dsNome) = zv_fold(:nome) AND (dsNome <> :exato "
                                       "OR nrTag IN (SELECT nrTag FROM Permissao WHERE zv_fold(dsNome) = zv_fold(:nome2) "
                                       "GROUP BY nrTag HAVING COUNT(*) > 1))"),
                        {{"nome", nome}, {"exato", nome}, {"nome2", nome}})
            .toInt()
        > 0;
    if (!dispersas)
        return;
    QMap<int, DireitoGravado> unidos;
    zv::db::Consulta q(db, QStringLiteral("SELECT nrTag, dsIncluir, dsAlterar, dsExcluir, dsImprimir, dsBaixa FROM Permissao "
                                          "WHERE ") + FiltroNome + QStringLiteral(" ORDER BY nrTag"));
    q.executa({{"nome", nome}});
    while (q.proxima()) {
        DireitoGravado& d = unidos[q.valor(0).toInt()];
        d.tag = q.valor(0).toInt();
        QVariant* modos[] = {&d.incluir, &d.alterar, &d.excluir, &d.imprimir, &d.baixa};
        for (int i = 0; i < 5; ++i) {
            const QString v = q.valor(i + 1).toString().trimmed();
            // Fills an empty mode with the first non-blank mark, and lets X replace whatever is
            // there: S then X gives X, X then S stays X.
            if (!v.isEmpty() && (modos[i]->toString().isEmpty() || v == QLatin1String("X")))
                *modos[i] = v;
        }
    }
    substituiPermissoes(db, nome, unidos.values());
}

} // namespace

void gravaPermissoesAlteradas(const QSqlDatabase& db, const QString& nome, const QList<DireitoGravado>& carregados,
                              const QList<DireitoGravado>& novos, const QString& registro)
{
    zv::db::Transacao t(db);
    // Merged first and in the same transaction, because the comparison below identifies a row by
    // nrTag within the login and needs one row per tag.
    uneLinhasAntigas(db, nome);
    QList<zv::db::Colunas> antes, depois;
    for (const DireitoGravado& d : carregados)
        antes << linhaDoDireito(d);
    for (const DireitoGravado& d : novos)
        depois << linhaDoDireito(d);
    zv::db::gravaListaAlterada(db, QStringLiteral("Permissao"), {{QStringLiteral("dsNome"), nome}}, {QStringLiteral("nrTag")},
                               antes, depois, registro);
    t.confirma();
}

void substituiPermissoes(const QSqlDatabase& db, const QString& nome, const QList<DireitoGravado>& direitos)
{
    zv::db::Transacao t(db);
    // Rows under another case or accent go too, and an empty `direitos` leaves the login without
    // them. The new rows take no dsSenha, and contaPermissoes counts such rows for either form of
    // password.
    zv::db::executa(db, QStringLiteral("DELETE FROM Permissao WHERE zv_fold(dsNome) = zv_fold(:nome)"), {{"nome", nome}});
    zv::db::Consulta ins(db, QStringLiteral("INSERT INTO Permissao (dsNome, nrTag, dsIncluir, dsAlterar, dsExcluir, "
                                            "dsImprimir, dsBaixa, dsVisualizar) VALUES (:nome, :tag, :n, :a, :e, :i, :b, 'X')"));
    for (const DireitoGravado& d : direitos)
        ins.executa({{"nome", nome}, {"tag", d.tag}, {"n", d.incluir}, {"a", d.alterar}, {"e", d.excluir},
                     {"i", d.imprimir}, {"b", d.baixa}});
    t.confirma();
}

int concedeTagAQuemTem(const QSqlDatabase& db, int tag, int origem, const QStringList& exigidas)
{
    QString condicao;
    for (const QString& coluna : exigidas)
        condicao += QStringLiteral(" AND O.%1 = 'X'").arg(zv::db::identificador(coluna));
    zv::db::Transacao t(db);
    // A login gains `tag` only if it has `origem` with the demanded marks and no row of `tag` yet,
    // so a repeated run skips those already served. The row's password is copied with the name, so
    // contaPermissoes treats the new row like its source. DISTINCT joins equal source rows, and
    // only dsVisualizar is granted.
    const int n = zv::db::executa(db,
                                  QStringLiteral("INSERT INTO Permissao (dsNome, dsSenha, nrTag, dsVisualizar) "
                                                 "SELECT DISTINCT O.dsNome, O.dsSenha, CAST(:tag AS INTEGER), 'X' FROM Permissao O "
                                                 "WHERE O.nrTag = :origem%1 AND NOT EXISTS (SELECT 1 FROM Permissao J "
                                                 "WHERE J.nrTag = :tag AND zv_fold(J.dsNome) = zv_fold(O.dsNome))")
                                      .arg(condicao),
                                  {{"tag", tag}, {"origem", origem}});
    t.confirma();
    return n;
}

void concedeModo(const QSqlDatabase& db, const QString& nome, int tag, const QString& coluna)
{
    zv::db::Transacao t(db);
    // Only marks rows that exist: a login without a row for `tag` gains nothing.
    zv::db::executa(db,
                    QStringLiteral("UPDATE Permissao SET %1 = 'X' WHERE nrTag = :tag AND zv_fold(dsNome) = zv_fold(:nome)")
                        .arg(zv::db::identificador(coluna)),
                    {{"tag", tag}, {"nome", nome}});
    t.confirma();
}

} // namespace SenhaUsuario

/*
 * Reads a user's rights into a hash keyed by tag, compares an edited set with what the editor
 * holds, and turns the set back into database rows. An edit goes from leDireitos through
 * concessoesIndevidas, fed by direitosDoEditor, to one of the two save functions; these do not run
 * the check themselves, so it belongs before them. Column values travel by their position in
 * Letras, and CatalogoPermissoes tells which columns follow the screen box. The upgrade step that
 * grants newer tags from older ones and the list of active employees are independent of that path.
 */
#include "admin/usuarios/PermissoesUsuario.h"

#include "frame/data/SenhaUsuario.h"
#include "frame/session/CatalogoPermissoes.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "platform/db/Consulta.h"
#include "platform/db/Esquema.h"

#include <algorithm>
#include <mutex>

namespace zv::admin::usuarios {

namespace {

// Position of each action letter in a row read by SenhaUsuario::lePermissoes (nrTag, dsIncluir,
// dsAlterar, dsExcluir, dsVisualizar, dsImprimir, dsBaixa).
constexpr std::array<int, 5> ColunaLida = {1, 2, 3, 5, 6};

QString nomeDaLetra(QChar letra)
{
    switch (letra.unicode()) {
    case 'N': return QStringLiteral("Novo");
    case 'A': return QStringLiteral("Alterar");
    case 'E': return QStringLiteral("Excluir");
    case 'I': return QStringLiteral("Imprimir");
    case 'B': return QStringLiteral("Baixa");
    default: return QString(letra);
    }
}

QString descreve(int tag)
{
    // A tag the catalogue does not know is described by its number alone.
    const auto* item = CatalogoPermissoes::item(tag);
    return item ? QString::number(tag) + QLatin1Char(' ') + item->legenda.trimmed() : QString::number(tag);
}

} // namespace

// The result indexes both Letras and Direito::colunas. The match is case-sensitive: 'E' gives 2,
// while 'e' and the screen letter 'V' give -1.
int indiceLetra(QChar letra)
{
    for (int i = 0; i < int(Letras.size()); ++i)
        if (letra == QLatin1Char(Letras[i]))
            return i;
    return -1;
}

bool Direito::concede(QChar letra) const
{
    const int i = indiceLetra(letra);
    // The index is tested first because -1 would read outside the array.
    return i >= 0 && colunas[i] == QLatin1String("X");
}

Direitos leDireitos(const QSqlDatabase& db, const QString& login)
{
    Direitos r;
    SenhaUsuario::lePermissoes(db, login, [&r](const SenhaUsuario::LinhaPermissao& linha) {
        bool ok = false;
        const int tag = linha[0].toInt(&ok);
        // A row whose tag is not a number adds nothing to the set.
        if (!ok)
            return true;
        // The entry is created even when its columns are all blank: the presence of the tag is
        // what stands for the screen right.
        Direito& d = r[tag];
        for (int i = 0; i < int(Letras.size()); ++i) {
            const QString valor = linha[ColunaLida[i]].trimmed();
            // With several rows for a tag, "X" beats any other text and otherwise the first
            // non-empty text stays: "S" then "X" gives "X", "X" then "S" keeps "X", "S" then "1"
            // keeps "S".
            if (d.colunas[i].isEmpty() || valor == QLatin1String("X"))
                d.colunas[i] = valor.isEmpty() ? d.colunas[i] : valor;
        }
        return true;
    });
    return r;
}

namespace {

// The rows of a set: one per tag, in tag order (the order carries no meaning; a fixed one keeps
// saves repeatable), each column as held, or also "X" where the catalogue makes the column follow
// the screen box (`comoGrava`).
QList<SenhaUsuario::DireitoGravado> linhas(const Direitos& direitos, bool comoGrava)
{
    QList<SenhaUsuario::DireitoGravado> gravados;
    // An empty column is written as a NULL of string type, not as an empty string.
    const QVariant nulo(QMetaType(QMetaType::QString));
    QList<int> tags = direitos.keys();
    std::sort(tags.begin(), tags.end());
    for (int tag : tags) {
        const Direito& d = direitos.value(tag);
        const auto* item = CatalogoPermissoes::item(tag);
        SenhaUsuario::DireitoGravado g;
        g.tag = tag;
        // These point into g, so the loop below must fill them before g is appended, which copies
        // it.
        QVariant* modos[] = {&g.incluir, &g.alterar, &g.excluir, &g.imprimir, &g.baixa}; // in the order of Letras
        for (int i = 0; i < int(Letras.size()); ++i) {
            const QChar letra = QLatin1Char(Letras[i]);
            QString valor = d.colunas[i];
            // The catalogue columns are walked only for a known tag and when the rows are meant
            // for saving; otherwise the list is empty and the held text passes unchanged.
            for (const auto& c : item && comoGrava ? item->colunas : QVector<CatalogoPermissoes::Coluna>{})
                if (c.letra == letra && c.marcacao == CatalogoPermissoes::Marcacao::SegueTela)
                    valor = QStringLiteral("X");
            *modos[i] = valor.isEmpty() ? nulo : QVariant(valor);
        }
        gravados << g;
    }
    return gravados;
}

} // namespace

void SalvarPermissoes(const QSqlDatabase& db, const QString& login, const Direitos& direitos)
{
    SenhaUsuario::substituiPermissoes(db, login, linhas(direitos, true));
}

void SalvarPermissoesAlteradas(const QSqlDatabase& db, const QString& login, const Direitos& lidos, const Direitos& direitos)
{
    // The set as read goes in without the forced "X", so a following column that was stored blank
    // shows up as a difference from the set to save.
    SenhaUsuario::gravaPermissoesAlteradas(db, login, linhas(lidos, false), linhas(direitos, true),
                                           QStringLiteral("as permissões do usuário %1").arg(login));
}

Possui direitosDoEditor()
{
    // The name is compared once, when the function object is made; for other users the rights are
    // looked up at each call.
    if (EstadoLogin().nmUsuario.compare(SenhaUsuario::administrador(), Qt::CaseInsensitive) == 0)
        return [](int, QChar) { return true; };
    return [](int tag, QChar letra) {
        return VerificaPermissao(QString::number(tag), QString(letra), false) == QLatin1String("S");
    };
}

QStringList concessoesIndevidas(const Direitos& antes, const Direitos& depois, const Possui& possui)
{
    QList<int> tags = depois.keys();
    std::sort(tags.begin(), tags.end());
    QStringList r;
    for (int tag : tags) {
        // Only a tag that is new in the set needs the screen right; tags that were removed are not
        // visited at all.
        const bool tinha = antes.contains(tag);
        if (!tinha && !possui(tag, QLatin1Char('V')))
            r << descreve(tag);
        const auto* item = CatalogoPermissoes::item(tag);
        for (char c : Letras) {
            const QChar letra = QLatin1Char(c);
            // A column that follows the screen box comes with the screen right.
            bool segue = false;
            for (const auto& col : item ? item->colunas : QVector<CatalogoPermissoes::Coluna>{})
                segue = segue || (col.letra == letra && col.marcacao == CatalogoPermissoes::Marcacao::SegueTela);
            // Only a step from not granted to "X" is checked. If tag 19 had N and now has N and A,
            // just A is asked for; a stored "S" that becomes "X" counts as new.
            if (segue || !depois.value(tag).concede(letra) || (tinha && antes.value(tag).concede(letra)))
                continue;
            if (!possui(tag, letra))
                r << descreve(tag) + QStringLiteral(" (") + nomeDaLetra(letra) + QLatin1Char(')');
        }
    }
    return r;
}

// A namespace-scope QString is built during static initialisation, so registraPassosPermissao
// should be called only after that, from main onwards.
const QString PassoDireitosProprios =
    QStringLiteral("2026-12-17.10 Permissao: script SQL e importação de produtos para quem já tinha as telas");

namespace {

void concedeDireitosProprios(const QSqlDatabase& db)
{
    // The column names come from the fixed letter table, never from input.
    for (const DireitoProprio& d : direitosProprios()) {
        // For the pair 872 and 19 the letters "NA" become two required column names, one for N and
        // one for A.
        QStringList exigidas;
        for (QChar letra : d.letrasDaOrigem)
            exigidas << CatalogoPermissoes::colunaDaLetra(letra);
        SenhaUsuario::concedeTagAQuemTem(db, d.tag, d.origem, exigidas);
    }
}

} // namespace

const QList<DireitoProprio>& direitosProprios()
{
    static const QList<DireitoProprio> lista = {
        // The SQL script run of the configuration screen.
        {62, 52, QString()},
        // The product file import, which creates and changes products.
        {872, 19, QStringLiteral("NA")},
    };
    return lista;
}

void registraPassosPermissao()
{
    static std::once_flag feito;
    // Repeated or concurrent calls register the step a single time; the grants themselves happen
    // when the registered function is run.
    std::call_once(feito, [] { zv::db::registraPassoAtualizacao(PassoDireitosProprios, concedeDireitosProprios); });
}

QList<QPair<QString, QString>> funcionariosAtivos(const QSqlDatabase& db)
{
    QList<QPair<QString, QString>> r;
    // Needs zv_ordem to be defined in the database. The person code breaks ties, so employees with
    // equal names keep a fixed order, and one without an active Pessoa row is left out.
    zv::db::Consulta q(db, QStringLiteral("SELECT F.nmFuncionario, F.cdPessoa FROM Funcionario F, Pessoa P "
                                          "WHERE F.cdPessoa = P.cdPessoa AND P.dsAtivo = 'S' ORDER BY zv_ordem(F.nmFuncionario), F.cdPessoa"));
    q.executa();
    while (q.proxima())
        r << qMakePair(q.valor(0).toString(), q.valor(1).toString());
    return r;
}

} // namespace zv::admin::usuarios

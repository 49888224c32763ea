/*
 * Saves edits to rows that several stations may have open, refusing to overwrite a value changed
 * elsewhere since the screen loaded it. A save reads the stored row with the engine's locking
 * clause, compares it with the loaded and the new values, and then writes the changed columns. A
 * list under a parent row is compared the same way, row by row, and planned whole before its first
 * write. Conflicts leave as CopiaVencida. No transaction is begun or ended here, so the read, the
 * writes and the installed check need the caller's transaction to stand or fall together.
 */
#include "platform/db/CopiaRegistro.h"

#include "platform/db/Consulta.h"
#include "platform/db/Dialeto.h"
#include "platform/core/Erro.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <cmath>

namespace zv::db {

namespace {

// Looks at the stored type, not the content: the text "7" is not numeric here, numeroDe is what
// parses it. A Bool counts, so true compares equal to 1.
bool ehNumerico(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool ehMomento(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

// In Qt 6 isNull() is false for a variant that holds a null QString, hence the second test. An
// empty but non-null text is not null here; valeVazio makes the two meet.
bool ehNulo(const QVariant& v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isNull());
}

// The value a null stands for beside `outro`: an empty text, zero, false; a moment has none.
bool valeVazio(const QVariant& outro)
{
    if (ehNulo(outro))
        return true;
    if (ehNumerico(outro))
        return outro.toDouble() == 0.0;
    if (ehMomento(outro))
        return false;
    return outro.toString().isEmpty();
}

// A number held as such or written in a text, blanks around it ignored: " 7.50 " gives 7.5, while
// "abc" and "" give nothing.
std::optional<double> numeroDe(const QVariant& v)
{
    if (ehNumerico(v))
        return v.toDouble();
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok && std::isfinite(d))
            return d;
    }
    return std::nullopt;
}

bool mesmoNumero(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

QString listaColunas(const QStringList& colunas)
{
    QStringList nomes;
    for (const QString& c : colunas)
        nomes << identificador(c);
    return nomes.join(QStringLiteral(", "));
}

// "k1 = :k0 AND k2 = :k1" over the key columns, its values bound by ligaChave; a key column whose
// value is null is one the row holds null ("k IS NULL"), as a key read from the row gives it.
QString condicaoChave(const Colunas& chave, const QString& prefixo)
{
    QStringList partes;
    int i = 0;
    // The counter advances over null columns too, so the numbers may have gaps: values 5, null, 9
    // give markers :k0 and :k2 with an IS NULL between them. "= NULL" would match no row.
    for (auto it = chave.cbegin(); it != chave.cend(); ++it, ++i) {
        if (it.value().isNull())
            partes << QStringLiteral("%1 IS NULL").arg(identificador(it.key()));
        else
            partes << QStringLiteral("%1 = :%2%3").arg(identificador(it.key()), prefixo).arg(i);
    }
    return partes.join(QStringLiteral(" AND "));
}

// Must walk the key and count exactly as condicaoChave does, with the same prefix, or a value
// lands on another column's marker.
void ligaChave(Consulta& c, const Colunas& chave, const QString& prefixo)
{
    int i = 0;
    for (auto it = chave.cbegin(); it != chave.cend(); ++it, ++i)
        if (!it.value().isNull())
            c.param(prefixo + QString::number(i), it.value());
}

// Called before a key is turned into a WHERE clause, which an empty key would leave without a
// condition; leLinhaTravada also takes firstKey(), which needs at least one entry.
void exigeChave(const Colunas& chave)
{
    if (chave.isEmpty())
        throw zv::Erro(QStringLiteral("Gravação de um registro sem chave."));
}

// The key of a list row as one text, to match rows of two copies.
QString chaveDaLinha(const Colunas& linha, const QStringList& chaveLinha)
{
    QStringList partes;
    for (const QString& c : chaveLinha) {
        const QVariant v = linha.value(c);
        // Numbers as numbers, so 7 read as a text and 7 bound as a number meet.
        const auto n = numeroDe(v);
        // 17 significant digits keep two different doubles from giving the same text.
        partes << (n && !ehMomento(v) ? QString::number(*n, 'g', 17) : v.toString());
    }
    // The control character between the parts keeps ("1", "23") apart from ("12", "3").
    return partes.join(QChar(0x1f));
}

// Rows under one key collapse into the last of them, so a map smaller than its list means a
// repeated key; gravaListaAlterada relies on this to find duplicates.
QHash<QString, Colunas> porChave(const QList<Colunas>& linhas, const QStringList& chaveLinha)
{
    QHash<QString, Colunas> mapa;
    for (const Colunas& l : linhas)
        mapa.insert(chaveDaLinha(l, chaveLinha), l);
    return mapa;
}

// Compares the given columns alone; one missing from a row counts as null, which equals an empty
// text or zero.
bool mesmasColunas(const Colunas& a, const Colunas& b, const QStringList& colunas)
{
    for (const QString& c : colunas)
        if (!valoresIguais(a.value(c), b.value(c)))
            return false;
    return true;
}

} // namespace

// Equality across the types a value takes on screen and in the database. The order of the tests
// matters: nulls first, then moments, then numbers, and texts last, so a date or a number beside a
// text is compared by meaning rather than by spelling.
bool valoresIguais(const QVariant& a, const QVariant& b)
{
    const bool nuloA = ehNulo(a), nuloB = ehNulo(b);
    // Null equals null, "", 0 and false, but not a date: filling in a date that was null is a
    // change, while turning a null into 0 is not.
    if (nuloA || nuloB)
        return nuloA ? valeVazio(b) : valeVazio(a);
    if (ehMomento(a) || ehMomento(b)) {
        const QDateTime x = momentoDe(a), y = momentoDe(b);
        // If either side is a date alone, the time is ignored: the date 2024-05-10 equals the text
        // "2024-05-10 14:30:00". Otherwise the full moments must match.
        if (a.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDate)
            return x.date() == y.date();
        return x == y;
    }
    // One numeric side is enough: the number 7 equals the text "7.0". A text that is no number
    // differs from any number.
    if (ehNumerico(a) || ehNumerico(b)) {
        const auto x = numeroDe(a), y = numeroDe(b);
        return x && y && mesmoNumero(*x, *y);
    }
    // Two texts are compared exactly, so "7" and "7.0" differ here even though each equals the
    // number 7.
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return a.toString() == b.toString();
    return a == b || a.toString() == b.toString();
}

// Looks only at the columns of `novo`; one that `carregado` lacks is taken as null there, so a new
// 5 counts as a change and a new "" or 0 does not.
QStringList colunasAlteradas(const Colunas& carregado, const Colunas& novo)
{
    QStringList alteradas;
    for (auto it = novo.cbegin(); it != novo.cend(); ++it)
        if (!valoresIguais(carregado.value(it.key()), it.value()))
            alteradas << it.key();
    return alteradas;
}

QString mensagemCopiaExcluida(const QString& registro)
{
    return QStringLiteral("Outra estação excluiu %1 depois do carregamento desta tela. Nada foi gravado!").arg(registro);
}

// Replaces the usual Alterado text in exigeCopiaParaExcluir, since what was refused is a deletion
// and not a save.
QString mensagemCopiaAlteradaNaExclusao(const QString& registro)
{
    return QStringLiteral("Outra estação alterou %1 depois do carregamento desta tela. Nada foi excluído! "
                          "Confira os dados atuais e, se for o caso, exclua de novo.")
        .arg(registro);
}

QString mensagemCopiaAlterada(const QString& registro)
{
    return QStringLiteral("Outra estação alterou %1 depois do carregamento desta tela, nos mesmos campos que você "
                          "alterou. Nada foi gravado! Confira os dados atuais e refaça a alteração.")
        .arg(registro);
}

QString mensagemCopiaNaoCarregada(const QString& registro, const QString& motivo)
{
    // A blank reason leaves out the parentheses altogether.
    const QString porque = motivo.trimmed().isEmpty() ? QString() : QStringLiteral(" (%1)").arg(motivo.trimmed());
    return QStringLiteral("Não foi possível conferir %1 com o que está gravado: os dados carregados nesta tela não puderam "
                          "ser lidos%2. Nada foi gravado!")
        .arg(registro, porque);
}

CopiaVencida::CopiaVencida(Motivo motivo, const QString& registro)
    : zv::Erro(motivo == Motivo::Excluido  ? mensagemCopiaExcluida(registro)
               : motivo == Motivo::Alterado ? mensagemCopiaAlterada(registro)
                                            : mensagemCopiaNaoCarregada(registro, QString())),
      m_motivo(motivo)
{
}

// Carries a finished message under a given reason; the Texto wrapper tells it apart from the
// constructor that takes a record's name and builds the message itself.
CopiaVencida::CopiaVencida(Motivo motivo, const Texto& texto)
    : zv::Erro(texto.mensagem)
    , m_motivo(motivo)
{
}

CopiaVencida CopiaVencida::naoCarregada(const QString& registro, const QString& motivo)
{
    return CopiaVencida(Motivo::NaoCarregada, Texto{mensagemCopiaNaoCarregada(registro, motivo)});
}

// Answers the row's current values, or nothing when it no longer exists. The lock clause depends
// on the engine; where it locks the row, the lock lasts until the transaction ends, so what is
// compared here is still what gets written over.
std::optional<Colunas> leLinhaTravada(const QSqlDatabase& db, const QString& tabela, const Colunas& chave,
                                      const QStringList& colunas)
{
    exigeChave(chave);
    // The first key column stands in when nothing else is asked: the row's presence.
    const QStringList lidas = colunas.isEmpty() ? QStringList{chave.firstKey()} : colunas;
    Consulta c(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3%4")
                       .arg(listaColunas(lidas), identificador(tabela), condicaoChave(chave, QStringLiteral("k")),
                            dialeto::travaParaAlterar(motor(db))));
    ligaChave(c, chave, QStringLiteral("k"));
    c.executa();
    if (!c.proxima())
        return std::nullopt;
    Colunas atual;
    // Read by position, in the order of the SELECT list, and stored under the caller's own
    // spelling of each name, which the later lookups use.
    for (int i = 0; i < lidas.size(); ++i)
        atual.insert(lidas[i], c.valor(i));
    return atual;
}

// Answers the columns the user changed, or throws. `atual` must hold each of those columns, since
// a missing one would be read as null.
QStringList confereCopia(const std::optional<Colunas>& atual, const CopiaCarregada& carregada, const Colunas& novo,
                         const QString& registro)
{
    if (!atual)
        throw CopiaVencida(CopiaVencida::Motivo::Excluido, registro);
    // Edits are measured against what the screen showed, when that is given: a column whose shown
    // form differs from the value read is not taken for an edit if it comes back as shown.
    const Colunas& mostrado = carregada.mostrado.isEmpty() ? carregada.lido : carregada.mostrado;
    const QStringList alteradas = colunasAlteradas(mostrado, novo);
    for (const QString& c : alteradas) {
        const QVariant guardado = atual->value(c);
        // A conflict needs a stored value unlike both the loaded and the new one. Loaded 10, new
        // 12: stored 10 is untouched and stored 12 is already what is wanted, but stored 11
        // throws.
        if (!valoresIguais(guardado, carregada.lido.value(c)) && !valoresIguais(guardado, novo.value(c)))
            throw CopiaVencida(CopiaVencida::Motivo::Alterado, registro);
    }
    return alteradas;
}

QStringList confereCopia(const std::optional<Colunas>& atual, const Colunas& carregado, const Colunas& novo,
                         const QString& registro)
{
    return confereCopia(atual, CopiaCarregada{carregado, {}}, novo, registro);
}

// Stricter than a save: a difference in any loaded column refuses, not just in edited ones. It
// deletes nothing; the caller's DELETE belongs in the same transaction, while the row is still
// locked.
void exigeCopiaParaExcluir(const QSqlDatabase& db, const QString& tabela, const Colunas& chave, const Colunas& carregado,
                           const QString& registro)
{
    const std::optional<Colunas> atual = leLinhaTravada(db, tabela, chave, carregado.keys());
    if (!atual)
        throw CopiaVencida(CopiaVencida::Motivo::Excluido, registro);
    for (auto it = carregado.cbegin(); it != carregado.cend(); ++it)
        if (!valoresIguais(atual->value(it.key()), it.value()))
            throw CopiaVencida(CopiaVencida::Motivo::Alterado, CopiaVencida::Texto{mensagemCopiaAlteradaNaExclusao(registro)});
}

int atualizaColunas(const QSqlDatabase& db, const QString& tabela, const Colunas& chave, const Colunas& valores)
{
    exigeChave(chave);
    // An empty SET list would not be valid SQL; nothing to write counts as zero rows.
    if (valores.isEmpty())
        return 0;
    QStringList atribuicoes;
    int i = 0;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it, ++i)
        atribuicoes << QStringLiteral("%1 = :v%2").arg(identificador(it.key())).arg(i);
    Consulta c(db, QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                       .arg(identificador(tabela), atribuicoes.join(QStringLiteral(", ")),
                            condicaoChave(chave, QStringLiteral("k"))));
    // Same order and numbering as the SET list above. The prefixes v and k keep a column's new
    // value apart from its key value when it appears in both.
    i = 0;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it, ++i)
        c.param(QStringLiteral("v") + QString::number(i), it.value());
    ligaChave(c, chave, QStringLiteral("k"));
    return c.executa().linhasAfetadas();
}

namespace {

// One slot for the whole process, returned by reference so that defineVerificacaoGravacao can
// assign to it; while it is null the saves skip the check.
VerificacaoGravacao& verificacaoGravacao()
{
    static VerificacaoGravacao v = nullptr;
    return v;
}

} // namespace

void defineVerificacaoGravacao(VerificacaoGravacao verificacao) { verificacaoGravacao() = verificacao; }

QStringList gravaAlteracoes(const QSqlDatabase& db, const QString& tabela, const Colunas& chave,
                            const CopiaCarregada& carregada, const Colunas& novo, const QString& registro,
                            const Colunas& comAlteracao)
{
    // Worked out by the same rule as in confereCopia, so that the row read holds every column
    // compared there.
    const QStringList alteradas =
        colunasAlteradas(carregada.mostrado.isEmpty() ? carregada.lido : carregada.mostrado, novo);
    // Runs even with no column changed: leLinhaTravada then reads the first key column, and a row
    // deleted elsewhere is still reported.
    const QStringList conferidas = confereCopia(leLinhaTravada(db, tabela, chave, alteradas), carregada, novo, registro);
    if (conferidas.isEmpty())
        return {};
    // These extra values are written only along with a real change, and the user's own value wins
    // when a column is in both.
    Colunas valores = comAlteracao;
    for (const QString& c : conferidas)
        valores.insert(c, novo.value(c));
    atualizaColunas(db, tabela, chave, valores);
    // A code the user chose must still name its record (another station may have deleted it since
    // the choice).
    if (verificacaoGravacao())
        verificacaoGravacao()(db, tabela, chave, conferidas, registro);
    return conferidas;
}

QStringList gravaAlteracoes(const QSqlDatabase& db, const QString& tabela, const Colunas& chave, const Colunas& carregado,
                            const Colunas& novo, const QString& registro, const Colunas& comAlteracao)
{
    return gravaAlteracoes(db, tabela, chave, CopiaCarregada{carregado, {}}, novo, registro, comAlteracao);
}

// Brings the rows under one parent from the loaded list to the new one. Rows are matched by
// chaveLinha in three sets: loaded, new and stored. A stored row found in neither of the other
// two, such as one added by another station, is left alone.
void gravaListaAlterada(const QSqlDatabase& db, const QString& tabela, const Colunas& chavePai,
                        const QStringList& chaveLinha, const QList<Colunas>& carregadas, const QList<Colunas>& novas,
                        const QString& registro)
{
    exigeChave(chavePai);
    // The line key plus each column seen in either list, so every comparison below has its stored
    // value.
    QStringList colunas = chaveLinha;
    for (const QList<Colunas>* lista : {&carregadas, &novas})
        for (const Colunas& l : *lista)
            for (auto it = l.cbegin(); it != l.cend(); ++it)
                if (!colunas.contains(it.key()))
                    colunas << it.key();

    QList<Colunas> guardadas;
    {
        Consulta c(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3%4")
                           .arg(listaColunas(colunas), identificador(tabela), condicaoChave(chavePai, QStringLiteral("k")),
                                dialeto::travaParaAlterar(motor(db))));
        ligaChave(c, chavePai, QStringLiteral("k"));
        c.executa();
        while (c.proxima()) {
            Colunas l;
            for (int i = 0; i < colunas.size(); ++i)
                l.insert(colunas[i], c.valor(i));
            guardadas << l;
        }
    }
    const auto antes = porChave(carregadas, chaveLinha);
    const auto depois = porChave(novas, chaveLinha);
    if (depois.size() != novas.size()) {
        // Two rows of the new list under one key would be stored as one: refused, not merged.
        QSet<QString> vistas;
        for (const Colunas& l : novas) {
            const QString k = chaveDaLinha(l, chaveLinha);
            if (!vistas.contains(k)) {
                vistas.insert(k);
                continue;
            }
            // The message shows the key's values as the row holds them, not the normalised text
            // used for matching.
            QStringList partes;
            for (const QString& c : chaveLinha)
                partes << l.value(c).toString();
            // The name opens the sentence here, while the other messages have it in the middle: "o
            // pedido 15" becomes "O pedido 15".
            QString nome = registro;
            if (!nome.isEmpty())
                nome[0] = nome[0].toUpper();
            throw zv::Erro(QStringLiteral("%1: a linha %2 está repetida. Nada foi gravado!")
                               .arg(nome, partes.join(QStringLiteral(" / "))));
        }
    }
    const auto agora = porChave(guardadas, chaveLinha);
    const auto recusa = [&] { throw CopiaVencida(CopiaVencida::Motivo::Alterado, registro); };
    // The line key may repeat under other parents, so each write needs both: parent {a: 15} and
    // line b = 2 give {a: 15, b: 2}.
    const auto chaveCompleta = [&](const Colunas& linha) {
        Colunas k = chavePai;
        for (const QString& c : chaveLinha)
            k.insert(c, linha.value(c));
        return k;
    };

    // Every conflict is found before the first write.
    struct Passo {
        enum { Insere, Exclui, Altera } tipo;
        Colunas linha;
        Colunas valores;
    };
    QList<Passo> passos;
    // Loaded rows give the deletions and changes; the second loop adds the insertions. Deletions
    // therefore run before insertions, and a new row may take a unique value that a deleted one
    // held.
    for (auto it = antes.cbegin(); it != antes.cend(); ++it) {
        const auto guardada = agora.constFind(it.key());
        const auto nova = depois.constFind(it.key());
        if (nova == depois.cend()) {
            // Removed by the user: only the row as loaded; one removed elsewhere too is no conflict.
            if (guardada == agora.cend())
                continue;
            if (!mesmasColunas(*guardada, it.value(), it.value().keys()))
                recusa();
            passos << Passo{Passo::Exclui, it.value(), {}};
            continue;
        }
        const QStringList alteradas = colunasAlteradas(it.value(), *nova);
        // A row the user left as it was is skipped before the stored one is looked at, so changes
        // or a deletion made elsewhere to it stand.
        if (alteradas.isEmpty())
            continue;
        // Edited here but gone from the table: refused, since an UPDATE would find no row.
        if (guardada == agora.cend())
            recusa();
        Colunas valores;
        for (const QString& c : alteradas) {
            // The rule of confereCopia, applied to one row of the list.
            if (!valoresIguais(guardada->value(c), it.value().value(c))
                && !valoresIguais(guardada->value(c), nova->value(c)))
                recusa();
            valores.insert(c, nova->value(c));
        }
        passos << Passo{Passo::Altera, *nova, valores};
    }
    for (auto it = depois.cbegin(); it != depois.cend(); ++it) {
        if (antes.contains(it.key()))
            continue;
        const auto guardada = agora.constFind(it.key());
        if (guardada != agora.cend()) {
            // Added elsewhere too: the same row is no conflict.
            if (!mesmasColunas(*guardada, it.value(), it.value().keys()))
                recusa();
            continue;
        }
        passos << Passo{Passo::Insere, it.value(), {}};
    }

    for (const Passo& p : passos) {
        const Colunas chave = chaveCompleta(p.linha);
        if (p.tipo == Passo::Altera) {
            atualizaColunas(db, tabela, chave, p.valores);
            // The codes a changed row now holds still name their records, as a record's save checks.
            if (verificacaoGravacao())
                verificacaoGravacao()(db, tabela, chave, p.valores.keys(), registro);
        } else if (p.tipo == Passo::Exclui) {
            Consulta c(db, QStringLiteral("DELETE FROM %1 WHERE %2")
                               .arg(identificador(tabela), condicaoChave(chave, QStringLiteral("k"))));
            ligaChave(c, chave, QStringLiteral("k"));
            c.executa();
        } else {
            // The parent's key columns are set last and replace whatever the row carried, so it is
            // stored under this parent.
            Colunas linha = p.linha;
            for (auto it = chavePai.cbegin(); it != chavePai.cend(); ++it)
                linha.insert(it.key(), it.value());
            // Counted after the parent's columns went in, one marker for each column in the order
            // of linha.keys(), which the binding loop follows too.
            QStringList marcas;
            for (int i = 0; i < linha.size(); ++i)
                marcas << QStringLiteral(":v%1").arg(i);
            Consulta c(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(identificador(tabela), listaColunas(linha.keys()), marcas.join(QStringLiteral(", "))));
            int i = 0;
            for (auto it = linha.cbegin(); it != linha.cend(); ++it, ++i)
                c.param(QStringLiteral("v") + QString::number(i), it.value());
            c.executa();
            // And so do the codes of a row the user added (a product another station deleted
            // meanwhile is refused, nothing of the list written).
            if (verificacaoGravacao())
                verificacaoGravacao()(db, tabela, chave, p.linha.keys(), registro);
        }
    }
}

} // namespace zv::db

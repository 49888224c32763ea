#pragma once
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

// The product file import without widgets: the file Produtos.txt (one product per line, 52 fields
// separated by "|"), the check of its fiscal classifications and the writing of every line in one
// transaction (all lines or none).
namespace zv::precos::importacao {

constexpr int CamposPorLinha = 52;

// "Atualizar por:": the key a line is matched on.
enum class ModoAtualizacao { Codigo, CodigoBarras, Referencia, Descricao };

// The screen's defaults for what a line does not name (group, manufacturer, supplier, subgroup)
// and the default ICMS tax-rate code.
struct PadroesImportacao {
    int grupo = 0;
    int fabricante = 0;
    int fornecedor = 0;
    int subGrupo = 0;
    QString aliquota;
};

// The largest file the import reads, 50 MB: some hundred thousand products of a full line each.
// A larger file is refused before it is read.
constexpr qint64 TamanhoMaximoArquivo = 50LL * 1024 * 1024;

// The lines of a file: Windows-1252, or UTF-8/UTF-16 when it starts with that byte-order mark;
// CR LF, LF or CR end a line (a last line without one counts too; nothing after the last break
// is no line). A line holding only blanks and control characters is skipped; the others are
// numbered as the file counts its lines. Each line gives its 52 fields, trimmed of blanks and
// control characters; missing fields are empty, text after the 52nd is ignored.
// Only the decoded text is kept: a line is split into its fields when it is visited, so the
// memory taken is a small multiple of the file's size whatever its lines hold.
class ArquivoProdutos {
public:
    explicit ArquivoProdutos(const QByteArray& bytes);
    // Reads the file at `caminho`: zv::Erro when it is larger than `limite`, before reading it;
    // a path that is no file gives no lines.
    static ArquivoProdutos abre(const QString& caminho, qint64 limite = TamanhoMaximoArquivo);

    // The number of lines that are not skipped.
    qsizetype linhas() const { return m_linhas; }
    // Visits each line that is not skipped, in file order, with its number in the file (from 1)
    // and its fields.
    void percorre(const std::function<void(int numero, const QStringList& campos)>& visita) const;

private:
    QString m_texto;
    qsizetype m_linhas = 0;
};
QStringList camposDaLinha(QStringView linha);

// The fiscal classifications (field 50, a whole number of 0 or more) that ClFiscal lacks: each
// once, in file order, as the code, " - " and field 29 of the first line naming it.
QStringList classificacoesAusentes(const QSqlDatabase& db, const ArquivoProdutos& arquivo);

// The tax situation code as the store's regime (tpEmpresa, "S" simplified) takes it.
QString converteSituacaoTributaria(const QString& cst, const QString& regime);

// The entries of the screen's default choices (name upper-cased, code), by name.
struct OpcaoPadrao {
    QString nome;
    int codigo = 0;
};
QList<OpcaoPadrao> gruposPadrao(const QSqlDatabase& db);
QList<OpcaoPadrao> subGruposPadrao(const QSqlDatabase& db);
// Suppliers; with `fabricantes` only those marked as makers.
QList<OpcaoPadrao> fornecedoresPadrao(const QSqlDatabase& db, bool fabricantes);

// What the import did.
struct ResultadoImportacao {
    int alterados = 0; // products updated
    QList<int> novos;  // codes of the products created, in file order
};

// Writes every line in one transaction with the event row, the user `cdUsuario`; `hoje` is the
// date of change of a new product. Any failure rolls everything back and throws zv::Erro
// "Atualização cancelada! Código do Produto: <field 1>. Linha: <n> <the failure's text>". A line
// whose key is empty in the barcode or reference mode is refused so (it would match every product
// without one). Before the transaction every line is checked, refused the same way naming the
// field: no negative price or stock bound, no text longer than its column. `progresso`, when
// given, is told after each line written how many lines are written so far.
ResultadoImportacao importa(const QSqlDatabase& db, const ArquivoProdutos& arquivo, ModoAtualizacao modo,
                            const PadroesImportacao& padroes, const QString& regime, const QDate& hoje, int cdUsuario,
                            const std::function<void(int escritas)>& progresso = {});

} // namespace zv::precos::importacao

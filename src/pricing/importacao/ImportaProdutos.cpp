/*
 * Reads a text file of products, one per line with fields split by "|", and writes it to the
 * product tables. ArquivoProdutos decodes the bytes and hands out numbered lines already cut into
 * fields. importa walks that file twice: confereLinha first refuses bad lines with nothing
 * written, then escreveLinha updates the products each line matches or inserts a new one, all in
 * one transaction confirmed at the end. Names and codes in a line become registered codes through
 * a chain of look-ups that ends at the screen's defaults. The list functions fill the choices for
 * those defaults, and classificacoesAusentes reports unregistered fiscal classifications without
 * writing.
 */
#include "pricing/importacao/ImportaProdutos.h"

#include "domain/produtos/DAOProduto.h"
#include "frame/data/LogEventos.h"
#include "platform/core/ConfereDocumento.h"
#include "platform/core/Currency.h"
#include "platform/core/LimiteNumero.h"
#include "platform/core/Erro.h"
#include "platform/core/NumeroArquivo.h"
#include "platform/db/Consulta.h"
#include "platform/db/Identificacao.h"
#include "platform/db/Transacao.h"
#include "platform/text/Win1252.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>
#include <optional>

namespace zv::precos::importacao {

using zv::db::Consulta;
using zv::db::Transacao;

namespace {

// Field n (counted from 1) of a line.
const QString& campoDaLinha(const QStringList& l, int n) { return l.at(n - 1); }

// Control characters count as blanks, so a last line holding only the character 0x1A is skipped
// like an empty one.
bool ehBrancoOuControle(QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; }

// Trims both ends without copying. The result is a view into the caller's text and must not
// outlive it, which is why camposDaLinha turns each piece into a QString.
QStringView aparado(QStringView t)
{
    qsizetype i = 0, f = t.size();
    while (i < f && ehBrancoOuControle(t.at(i)))
        ++i;
    while (f > i && ehBrancoOuControle(t.at(f - 1)))
        --f;
    return t.mid(i, f - i);
}

// Removes inner spaces too: "789 123" becomes "789123". The parameter is taken by value, so the
// field in the line keeps its text; only U+0020 goes, not tabs.
QString semBrancosImportados(QString t) { return t.remove(QLatin1Char(' ')); }

// A number field of the file: the decimal comma and no thousands points ("1234,5"); an empty field
// is 0. "1.234", "12,5O" or "1e3" refuse the line naming the field, never read as another number.
double numeroDaLinha(const QString& texto, const char* nome)
{
    return zv::numeroDeArquivo(texto, QString::fromUtf8(nome), zv::FormatoNumero{u',', false, -1, true});
}

// "0,00" exactly stands for one cent: a price of zero is not stored.
double preco(const QString& texto, const char* nome)
{
    return texto == QLatin1String("0,00") ? 0.01 : numeroDaLinha(texto, nome);
}

// An empty field gives a null date, not an error. Otherwise the two-digit form is tried first and
// then the short one, so "05/03/2024" and "5/3/2024" both mean 5 March; a day that does not exist,
// such as "31/02/2024", fails both and refuses the line.
QDate data(const QString& texto, const char* nome)
{
    if (texto.isEmpty())
        return {};
    QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        d = QDate::fromString(texto, QStringLiteral("d/M/yyyy"));
    if (!d.isValid())
        throw zv::Erro(QStringLiteral("'%1' não é uma data válida (%2).").arg(texto, QString::fromUtf8(nome)));
    return d;
}

// Refuses what toInt cannot read: an empty text, letters, or a value past the int range such as
// "2147483648". Zero and negatives pass here; escreveLinha checks the sign before it creates a
// product.
int inteiro(const QString& texto, const char* nome)
{
    bool ok = false;
    const int v = texto.toInt(&ok);
    if (!ok)
        throw zv::Erro(QStringLiteral("'%1' não é um número inteiro válido (%2).").arg(texto, QString::fromUtf8(nome)));
    return v;
}

// A whole number of 0 or more, or none.
std::optional<int> naturalOuNada(const QString& texto)
{
    bool ok = false;
    const int v = texto.toInt(&ok);
    return ok && v >= 0 ? std::optional<int>(v) : std::nullopt;
}

// A registration the file names: its select, the name column, the key its ties fall to and the
// conditions of its kind (empty for none).
struct PorNome {
    QString select, coluna, chave, outras;
};

// Text that is no natural number ("abc", "-3", empty) answers false without a query. The SQL must
// name its one parameter :valor.
bool existeCodigo(const QSqlDatabase& db, const QString& sql, const QString& texto)
{
    const std::optional<int> c = naturalOuNada(texto);
    if (!c)
        return false;
    Consulta q(db, sql);
    q.executa({{"valor", *c}});
    return q.proxima();
}

// A chain of look-ups: the code of the row named `nome` (exactly so first, else alike but for case
// and accents, of several the smaller code); else `codigo` when a row has it; else the default.
int escolhe(const QSqlDatabase& db, const PorNome& porNome, const QString& nome, const QString& porCodigo, const QString& codigo,
            int padrao)
{
    // A name that finds no row is not an error: the chain goes on to the code. With name "Bebidas"
    // registered as 12 and code "7", the answer is 12; with the name unknown and 7 registered, it
    // is 7.
    if (!nome.isEmpty())
        if (const QVariant c = zv::db::identifica(db, porNome.select, porNome.coluna, porNome.chave, nome, porNome.outras); !c.isNull())
            return c.toInt();
    // existeCodigo is true only when the text parsed as a number, so the toInt below cannot fail.
    if (existeCodigo(db, porCodigo, codigo))
        return codigo.toInt();
    // The default is returned unchecked, unlike the tax rate's default in aliquota.
    return padrao;
}

// The codes found for one line. escreveLinha stores fornecedor in cdPessoa and fabricante in
// cdPessoa_1; swapping them would compile without a warning, as all four are int.
struct Classificacoes {
    int grupo, subGrupo, fornecedor, fabricante;
};

// Resolves the line's four classifications, by name first (fields 45 to 48) and then by code (19,
// 39, 23 and 21). An update falls to the defaults too: a line that names no known group moves the
// product to the default group instead of keeping the stored one.
Classificacoes classificacoes(const QSqlDatabase& db, const QStringList& l, const PadroesImportacao& p, bool nova)
{
    Classificacoes c{};
    c.grupo = escolhe(db, {QStringLiteral("SELECT cdGrupo FROM Grupo"), QStringLiteral("nmGrupo"), QStringLiteral("cdGrupo"), {}},
                      campoDaLinha(l, 45), QStringLiteral("SELECT 1 FROM Grupo WHERE cdGrupo = :valor"), campoDaLinha(l, 19), p.grupo);
    c.subGrupo = escolhe(db, {QStringLiteral("SELECT cdSubGrupo FROM SubGrupo"), QStringLiteral("nmSubGrupo"), QStringLiteral("cdSubGrupo"), {}},
                         campoDaLinha(l, 46), QStringLiteral("SELECT 1 FROM SubGrupo WHERE cdSubGrupo = :valor"), campoDaLinha(l, 39), p.subGrupo);
    // The join keeps out people who are not suppliers. Manufacturers are rows of Fornecedor as
    // well, so both look-ups share this select and differ only in the extra conditions.
    const QString pessoa = QStringLiteral("SELECT P.cdPessoa FROM Pessoa P JOIN Fornecedor F ON F.cdPessoa = P.cdPessoa");
    const auto pessoaPorNome = [&](const QString& outras) {
        return PorNome{pessoa, QStringLiteral("P.nmPessoa"), QStringLiteral("P.cdPessoa"), outras};
    };
    // A new product's manufacturer must be flagged 'S'. In the code look-up for the supplier, the
    // IS NULL test is needed because in SQL a null flag compared with <> 'S' is not true, and the
    // row would be left out.
    if (nova) {
        c.fabricante = escolhe(db, pessoaPorNome(QStringLiteral("F.dsFlag = 'S'")), campoDaLinha(l, 47),
                               QStringLiteral("SELECT 1 FROM Fornecedor WHERE dsFlag = 'S' AND cdPessoa = :valor"), campoDaLinha(l, 23),
                               p.fabricante);
        c.fornecedor = escolhe(db, pessoaPorNome(QStringLiteral("P.Ser = 'F'")), campoDaLinha(l, 48),
                               QStringLiteral("SELECT 1 FROM Fornecedor WHERE (dsFlag IS NULL OR dsFlag <> 'S') AND cdPessoa = :valor"),
                               campoDaLinha(l, 21), p.fornecedor);
    } else {
        // For an existing product the flag does not matter: a Fornecedor row is accepted in either
        // role.
        const QString porCodigo = QStringLiteral("SELECT 1 FROM Fornecedor WHERE cdPessoa = :valor");
        c.fabricante = escolhe(db, pessoaPorNome({}), campoDaLinha(l, 47), porCodigo, campoDaLinha(l, 23), p.fabricante);
        c.fornecedor = escolhe(db, pessoaPorNome({}), campoDaLinha(l, 48), porCodigo, campoDaLinha(l, 21), p.fornecedor);
    }
    return c;
}

bool aliquotaCadastrada(const QSqlDatabase& db, const QString& codigo)
{
    Consulta q(db, QStringLiteral("SELECT 1 FROM Aliquotas WHERE dsCodTributacao = :codigo"));
    q.executa({{"codigo", codigo}});
    return q.proxima();
}

// The line's tax-rate code when registered, else the screen's default, which must be registered
// too: a product named by no tax-rate row cannot be loaded by any screen.
QString aliquota(const QSqlDatabase& db, const QString& codigo, const QString& padrao)
{
    // The default is looked up only when the line's own code is empty or unregistered, so a bad
    // default goes unnoticed until the first line that needs it.
    if (!codigo.isEmpty() && aliquotaCadastrada(db, codigo))
        return codigo;
    if (!aliquotaCadastrada(db, padrao))
        throw zv::Erro(QStringLiteral("A alíquota padrão \"%1\" não está cadastrada.").arg(padrao));
    return padrao;
}

// The products a line matches, by the mode.
QList<int> correspondentes(const QSqlDatabase& db, const QStringList& l, ModoAtualizacao modo)
{
    // sql and chave are filled together by the chosen case and run once below. A new mode has to
    // set both, with the parameter named :chave, or return by itself as Descricao does.
    QString sql;
    QVariant chave;
    switch (modo) {
    case ModoAtualizacao::Codigo:
        sql = QStringLiteral("SELECT cdProduto FROM Produto WHERE cdProduto = :chave");
        // The code must be a valid integer even when no product has it yet, because escreveLinha
        // then creates the product under that same number.
        chave = inteiro(campoDaLinha(l, 1), "código do produto");
        break;
    case ModoAtualizacao::CodigoBarras:
        chave = semBrancosImportados(campoDaLinha(l, 7)).left(20);
        // An empty key is refused, since it would match every product stored with an empty barcode
        // and give them all this line's values.
        if (chave.toString().isEmpty())
            throw zv::Erro(QStringLiteral("A linha não tem o código de barras pelo qual o produto é localizado."));
        sql = QStringLiteral("SELECT cdProduto FROM Produto WHERE cdFabricante = :chave ORDER BY cdProduto");
        break;
    case ModoAtualizacao::Referencia:
        chave = campoDaLinha(l, 16).left(20);
        // Same rule as for the barcode: an empty reference would match products that have none.
        if (chave.toString().isEmpty())
            throw zv::Erro(QStringLiteral("A linha não tem a referência pela qual o produto é localizado."));
        sql = QStringLiteral("SELECT cdProduto FROM Produto WHERE dsReferencia = :chave ORDER BY cdProduto");
        break;
    case ModoAtualizacao::Descricao: {
        // The product the line names: exactly so first, else alike but for case and accents.
        const QVariant codigo = zv::db::identifica(db, QStringLiteral("SELECT cdProduto FROM Produto"), QStringLiteral("nmProduto"),
                                                   QStringLiteral("cdProduto"), campoDaLinha(l, 2));
        // identifica has already run the query, so this case returns at once, with one product at
        // most. The barcode and reference modes may return several, in order of code.
        return codigo.isNull() ? QList<int>{} : QList<int>{codigo.toInt()};
    }
    }
    Consulta q(db, sql);
    q.executa({{"chave", chave}});
    QList<int> r;
    while (q.proxima())
        r << q.valor(0).toInt();
    return r;
}

// The values a line gives to both an update and a new product; `unidade` its unit as registered.
void comuns(TLinhaProduto& p, const QStringList& l, const QString& regime, const QString& unidade)
{
    // Fills p only; which of these values reach the table depends on the column list the caller
    // builds. A number or date that cannot be read throws from here, when the transaction is
    // already open.
    p.nmProduto = campoDaLinha(l, 2);
    // An empty unit becomes no value instead of an empty text.
    p.dsUnidade = unidade.isEmpty() ? std::nullopt : std::optional<QString>(unidade);
    p.dtCompra = data(campoDaLinha(l, 9), "data da compra");
    p.nrMargem = numeroDaLinha(campoDaLinha(l, 10), "margem de varejo");
    p.dsEmbalagem = campoDaLinha(l, 13);
    p.vlCustoMedio = numeroDaLinha(campoDaLinha(l, 14), "custo médio");
    p.nrIpi = numeroDaLinha(campoDaLinha(l, 15), "IPI");
    p.nrIcms = numeroDaLinha(campoDaLinha(l, 17), "ICMS");
    p.nrFrete = numeroDaLinha(campoDaLinha(l, 18), "frete");
    p.cdCodigoDic = campoDaLinha(l, 28);
    p.dsMercosul = campoDaLinha(l, 29);
    // The tax situation is translated to the form the company's regime uses, so the stored code
    // may differ from the file's.
    p.dsSituacaoTributaria = converteSituacaoTributaria(campoDaLinha(l, 31), regime);
    p.nrIcmsSub = numeroDaLinha(campoDaLinha(l, 37), "ICMS de substituição");
    p.dsProdutoNota = campoDaLinha(l, 38);
    p.nrMargemAtacado = numeroDaLinha(campoDaLinha(l, 40), "margem de atacado");
    p.vlCustoAvulso = numeroDaLinha(campoDaLinha(l, 51), "custo avulso");
    p.dsTIPO_ITEM = campoDaLinha(l, 52);
    // Unlike the numbers above, text that is no natural number does not refuse the line: it gives
    // no classification, and an update then leaves the stored one alone.
    p.cdClassificacaoFiscal = naturalOuNada(campoDaLinha(l, 50));
}

// An empty retail flag (field 36) becomes "N" only for a new product and is passed on empty for an
// update; an empty field 44 becomes "N" in both cases.
TDAOProduto::TPromocaoArquivo promocao(const QStringList& l, bool nova)
{
    TDAOProduto::TPromocaoArquivo r;
    r.vlPreco = numeroDaLinha(campoDaLinha(l, 33), "preço promocional");
    r.dtInicio = data(campoDaLinha(l, 34), "início da promoção");
    r.dtFim = data(campoDaLinha(l, 35), "fim da promoção");
    r.dsPromocao = campoDaLinha(l, 36).isEmpty() && nova ? QStringLiteral("N") : campoDaLinha(l, 36);
    r.vlAtacado = numeroDaLinha(campoDaLinha(l, 49), "preço promocional de atacado");
    r.dsPromocaoAtacado = campoDaLinha(l, 44).isEmpty() ? QStringLiteral("N") : campoDaLinha(l, 44);
    return r;
}

// The values no product may take, refused naming the field and its number in the line: a
// negative price or stock bound, a text longer than its column (it is refused, never cut).
void confereLinha(const QStringList& l, ModoAtualizacao modo)
{
    // Every line names its product: an empty name would blank the names of the products it
    // updates or make a product without one (a file of another layout, with no "|", gives such
    // lines only).
    if (campoDaLinha(l, 2).isEmpty())
        throw zv::Erro(QStringLiteral("A linha não tem o nome do produto (campo 2)."));
    // Builds the label used in the messages, for example "Preço de varejo (campo 3)", so the user
    // can find the field in the file.
    const auto nome = [](const char* c, int n) { return QStringLiteral("%1 (campo %2)").arg(QString::fromUtf8(c)).arg(n); };
    const struct {
        int n;
        const char* nome;
    } precos[] = {{3, "Preço de varejo"},   {8, "Preço de compra"}, {41, "Preço de atacado"},
                  {33, "Preço promocional"}, {49, "Preço promocional de atacado"}};
    // Parsing comes first, so text that is no number is refused here as well. This check sees
    // "0,00" as 0; the change to one cent happens only when preco is called for writing.
    for (const auto& p : precos)
        zv::exigeDinheiro(zv::Currency::deDouble(numeroDaLinha(campoDaLinha(l, p.n), p.nome), nome(p.nome, p.n)), nome(p.nome, p.n));
    const struct {
        int n;
        const char* nome;
    } estoques[] = {{4, "Estoque mínimo"}, {5, "Estoque máximo"}};
    // The last argument is the lower bound, so 0 is accepted and a negative stock is not.
    for (const auto& e : estoques)
        zv::exigeFaixa(numeroDaLinha(campoDaLinha(l, e.n), e.nome), nome(e.nome, e.n), 0);
    // The texts every mode writes as the line gives them.
    const struct {
        int n;
        const char* nome;
        int maximo;
    } textos[] = {{2, "Nome", 40},           {6, "Unidade", 6},          {13, "Embalagem", 15},
                  {16, "Referência", 20},    {25, "PIS/COFINS", 10},     {28, "Código DIC", 20},
                  {29, "NCM", 20},           {31, "Situação tributária", 4}, {36, "Em promoção", 1},
                  {38, "Nome na nota", 50},  {42, "Promoção no varejo", 1}, {44, "Promoção", 1},
                  {52, "Tipo do item", 2}};
    for (const auto& t : textos)
        zv::exigeTexto(campoDaLinha(l, t.n), nome(t.nome, t.n), t.maximo);
    // The barcode as it is written: as it stands when matching by reference, else without blanks.
    const QString barras = modo == ModoAtualizacao::Referencia ? campoDaLinha(l, 7) : semBrancosImportados(campoDaLinha(l, 7));
    // The length is measured on the text that will be written. "789 1234 56789 0" has 16
    // characters but 13 without its blanks: it passes when matching by barcode, and is refused
    // when matching by reference, where an update stores the blanks.
    zv::exigeTexto(barras, nome("Código de barras", 7), 15);
}

// Writes one line, as an update of all products it matches or else as one new product. The
// searches run on the transaction's own connection, so they see what earlier lines wrote: with two
// lines for the unknown code 500 in Codigo mode, the first inserts the product and the second
// updates it.
void escreveLinha(Transacao& t, const QStringList& l, ModoAtualizacao modo, const PadroesImportacao& padroes,
                  const QString& regime, const QDate& hoje, ResultadoImportacao& resultado)
{
    const QSqlDatabase& db = t.db();
    // The search comes before any write of this line, and its result alone decides between
    // updating and inserting.
    const QList<int> achados = correspondentes(db, l, modo);
    // A unit registered in another case is the same unit: the product takes it as registered.
    const QString unidade = campoDaLinha(l, 6).isEmpty() ? QString() : TDAOProduto::GaranteUnidade(t, campoDaLinha(l, 6));
    // Settled before the two branches, so neither can write a product whose tax rate is
    // unregistered.
    const QString codTributacao = aliquota(db, campoDaLinha(l, 20), padroes.aliquota);

    if (!achados.isEmpty()) {
        // One row object serves all the matched products; only cdProduto changes from one to the
        // next in the loop below.
        TLinhaProduto p;
        comuns(p, l, regime, unidade);
        const Classificacoes c = classificacoes(db, l, padroes, false);
        p.vlPreco = preco(campoDaLinha(l, 3), "preço de varejo");
        p.nrQtdMinima = numeroDaLinha(campoDaLinha(l, 4), "estoque mínimo");
        p.nrQtdMaxima = numeroDaLinha(campoDaLinha(l, 5), "estoque máximo");
        p.cdGrupo = c.grupo;
        p.cdPessoa = c.fornecedor;
        p.cdPessoa_1 = c.fabricante;
        p.cdSubGrupo = c.subGrupo;
        p.vlCompra = preco(campoDaLinha(l, 8), "preço de compra");
        p.nrPeso = numeroDaLinha(campoDaLinha(l, 12), "peso");
        p.dsCodTributacao = codTributacao;
        p.nrOutrosImpostos = numeroDaLinha(campoDaLinha(l, 26), "outros impostos");
        p.nrCustoFixo = numeroDaLinha(campoDaLinha(l, 27), "custo fixo");
        p.dtAlteracao = data(campoDaLinha(l, 32), "data de alteração");
        p.vlAtacado = numeroDaLinha(campoDaLinha(l, 41), "preço de atacado");
        // The prices in force and pending alike, as every other writer leaves them: the re-marking
        // list would otherwise offer the old price back.
        p.vlPrecoNovo = p.vlPreco;
        p.vlAtacadoNovo = p.vlAtacado;
        p.dsPromocaoVarejo = campoDaLinha(l, 42);
        p.dsPromocao = campoDaLinha(l, 44);
        TEscritaProduto e;
        // The columns to write in every mode; the tests below add those that depend on the line or
        // the mode. A field set in p but absent from this list is not updated. nmProduto is here
        // even when matching by name, so a line "CAFE" that finds "Café" also renames it to
        // "CAFE".
        e.colunas = QStringList{QStringLiteral("nmProduto"), QStringLiteral("vlPreco"), QStringLiteral("nrQtdMinima"),
                                QStringLiteral("nrQtdMaxima"), QStringLiteral("dsUnidade"), QStringLiteral("cdGrupo"),
                                QStringLiteral("cdPessoa"), QStringLiteral("cdPessoa_1"), QStringLiteral("cdSubGrupo"),
                                QStringLiteral("vlCompra"), QStringLiteral("dtCompra"), QStringLiteral("nrMargem"),
                                QStringLiteral("nrPeso"), QStringLiteral("dsEmbalagem"), QStringLiteral("vlCustoMedio"),
                                QStringLiteral("nrIpi"), QStringLiteral("nrIcms"), QStringLiteral("nrFrete"),
                                QStringLiteral("dsCodTributacao"), QStringLiteral("nrOutrosImpostos"), QStringLiteral("nrCustoFixo"),
                                QStringLiteral("cdCodigoDic"), QStringLiteral("dsMercosul"), QStringLiteral("nrIcmsSub"),
                                QStringLiteral("dsSituacaoTributaria"), QStringLiteral("dtAlteracao"), QStringLiteral("dsProdutoNota"),
                                QStringLiteral("nrMargemAtacado"), QStringLiteral("vlAtacado"), QStringLiteral("vlPrecoNovo"),
                                QStringLiteral("vlAtacadoNovo"), QStringLiteral("dsPromocaoVarejo"),
                                QStringLiteral("dsPromocao"), QStringLiteral("vlCustoAvulso"), QStringLiteral("dsTIPO_ITEM")};
        // An empty date of change keeps the stored one.
        e.mantidasSeVazias = QStringList{QStringLiteral("dtAlteracao")};
        // An empty active flag keeps the stored one.
        if (!campoDaLinha(l, 11).isEmpty()) {
            // Only the exact text "S" makes the product active; any other non-empty text, a
            // lowercase "s" included, makes it inactive.
            p.dsAtivo = campoDaLinha(l, 11) == QLatin1String("S");
            e.colunas << QStringLiteral("dsAtivo");
        }
        // Without a readable classification in field 50 the column is left out, so the stored one
        // stays.
        if (p.cdClassificacaoFiscal)
            e.colunas << QStringLiteral("cdClassificacaoFiscal");
        // In Referencia mode the reference is the key the product was found by, so it is not
        // written again.
        if (modo != ModoAtualizacao::Referencia) {
            p.dsReferencia = campoDaLinha(l, 16);
            e.colunas << QStringLiteral("dsReferencia");
        }
        // The barcode is written only when matching by code (without blanks) or by reference (as
        // it stands). By barcode it is the key itself, and by name the stored barcode stays.
        if (modo == ModoAtualizacao::Codigo) {
            p.cdFabricante = semBrancosImportados(campoDaLinha(l, 7)).left(20);
            e.colunas << QStringLiteral("cdFabricante");
        } else if (modo == ModoAtualizacao::Referencia) {
            p.cdFabricante = campoDaLinha(l, 7);
            e.colunas << QStringLiteral("cdFabricante");
        }
        // toInt without a check: an empty or non-numeric field 43 counts as 0 and does not refuse
        // the line.
        const int qtdPromocao = campoDaLinha(l, 43).toInt();
        const std::optional<QString> pisCofins = campoDaLinha(l, 25);
        // Built once, before the loop, so a bad promotion date or price stops the line before any
        // matched product is changed.
        const TDAOProduto::TPromocaoArquivo promo = promocao(l, false);
        // Each matched product takes the line, and its own promotion row the line's promotion.
        for (int codigo : achados) {
            p.cdProduto = codigo;
            TDAOProduto::AlteraLinha(t, p, codigo, e);
            TDAOProduto::GravaColunasArquivo(t, codigo, pisCofins, qtdPromocao);
            TDAOProduto::GravaPromocaoArquivo(t, codigo, promo);
            // Counts products, not lines: a reference shared by three products adds 3.
            ++resultado.alterados;
        }
        return;
    }

    // Nothing matched, so the line makes a new product. Look-ups now use the stricter conditions
    // for a new one, and the row starts from a fresh TLinhaProduto.
    TLinhaProduto p;
    comuns(p, l, regime, unidade);
    const Classificacoes c = classificacoes(db, l, padroes, true);
    // When matching by code the new product keeps the number in the file; in the other modes field
    // 1 is ignored and the next code is taken within the transaction.
    p.cdProduto = modo == ModoAtualizacao::Codigo ? inteiro(campoDaLinha(l, 1), "código do produto") : TDAOProduto::ProximoCodigo(t);
    // Reached by a file code such as "0" or "-5", which inteiro accepts and no product matched.
    if (p.cdProduto <= 0)
        throw zv::Erro(QStringLiteral("O código do produto (campo 1) deve ser maior que zero."));
    p.dsAtivo = true;
    p.dtAlteracao = hoje;
    p.dsReferencia = campoDaLinha(l, 16);
    // Blanks are removed here in every mode, Referencia included. The text can only get shorter,
    // so the limit checked by confereLinha still holds.
    p.cdFabricante = semBrancosImportados(campoDaLinha(l, 7));
    // The price in force and the pending one start equal, as in the update branch, so the new
    // product has no price change waiting.
    p.vlPreco = p.vlPrecoNovo = preco(campoDaLinha(l, 3), "preço de varejo");
    p.vlCompra = preco(campoDaLinha(l, 8), "preço de compra");
    p.vlAtacado = p.vlAtacadoNovo = preco(campoDaLinha(l, 41), "preço de atacado");
    p.cdGrupo = c.grupo;
    p.cdSubGrupo = c.subGrupo;
    p.cdPessoa_1 = c.fabricante;
    p.cdPessoa = c.fornecedor;
    p.dsCodTributacao = codTributacao;
    // A new product has no stored flag to fall back on, so empty flags start as "N"; an update
    // writes them as the line gives them.
    p.dsPromocaoVarejo = campoDaLinha(l, 42).isEmpty() ? QStringLiteral("N") : campoDaLinha(l, 42);
    p.dsPromocao = campoDaLinha(l, 44).isEmpty() ? QStringLiteral("N") : campoDaLinha(l, 44);
    QStringList colunas{QStringLiteral("cdProduto"), QStringLiteral("nmProduto"), QStringLiteral("dsProdutoNota"),
                        QStringLiteral("dsUnidade"), QStringLiteral("nrQtdreal"), QStringLiteral("nrQtdContab"),
                        QStringLiteral("nrQtdMinima"), QStringLiteral("nrQtdMaxima"), QStringLiteral("nrPeso"),
                        QStringLiteral("dtCompra"), QStringLiteral("nrMargem"), QStringLiteral("dsAtivo"),
                        QStringLiteral("dsEmbalagem"), QStringLiteral("vlCustoMedio"), QStringLiteral("nrIpi"),
                        QStringLiteral("nrIcms"), QStringLiteral("nrFrete"), QStringLiteral("cdCodigoDic"),
                        QStringLiteral("dsMercosul"), QStringLiteral("dsSituacaoTributaria"), QStringLiteral("dtAlteracao"),
                        QStringLiteral("dsReferencia"), QStringLiteral("cdFabricante"), QStringLiteral("vlPreco"),
                        QStringLiteral("vlPrecoNovo"), QStringLiteral("vlCompra"), QStringLiteral("cdGrupo"),
                        QStringLiteral("cdSubGrupo"), QStringLiteral("cdPessoa_1"), QStringLiteral("cdPessoa"),
                        QStringLiteral("dsCodTributacao"), QStringLiteral("nrIcmsSub"), QStringLiteral("nrMargemAtacado"),
                        QStringLiteral("vlAtacado"), QStringLiteral("vlAtacadoNovo"), QStringLiteral("cdClassificacaoFiscal"),
                        QStringLiteral("vlCustoAvulso"), QStringLiteral("dsTIPO_ITEM"), QStringLiteral("dsPromocaoVarejo"),
                        QStringLiteral("dsPromocao")};
    // The row goes in first, because the two calls after it address the product by its code.
    TDAOProduto::InsereLinha(t, p, colunas);
    TDAOProduto::GravaColunasArquivo(t, p.cdProduto, std::nullopt, 0);
    TDAOProduto::GravaPromocaoArquivo(t, p.cdProduto, promocao(l, true));
    // Listed only after all three writes have succeeded.
    resultado.novos << p.cdProduto;
}

} // namespace

namespace {

// Runs a list query whose first column must be the text shown and whose second must be the code;
// the columns are read by position, so the names given in the SQL do not matter here.
QList<OpcaoPadrao> opcoes(const QSqlDatabase& db, const QString& sql)
{
    Consulta q(db, sql);
    q.executa();
    QList<OpcaoPadrao> r;
    while (q.proxima())
        r.append({q.valor(0).toString(), q.valor(1).toInt()});
    return r;
}

} // namespace

// Shown in capitals but sorted on the stored name through zv_ordem; the code breaks ties, so
// groups of the same name keep a fixed order.
QList<OpcaoPadrao> gruposPadrao(const QSqlDatabase& db)
{
    return opcoes(db, QStringLiteral("SELECT UPPER(nmGrupo) AS nomgrupo, cdGrupo FROM Grupo ORDER BY zv_ordem(nmGrupo), cdGrupo"));
}

QList<OpcaoPadrao> subGruposPadrao(const QSqlDatabase& db)
{
    return opcoes(db, QStringLiteral("SELECT UPPER(nmSubGrupo) AS nomSubgrupo, cdSubGrupo FROM SubGrupo "
                                     "ORDER BY zv_ordem(nmSubGrupo), cdSubGrupo"));
}

// With fabricantes true only rows flagged 'S' are listed; with false every supplier is, the
// flagged ones among them. The blank that ends each piece of SQL keeps the joined words apart.
QList<OpcaoPadrao> fornecedoresPadrao(const QSqlDatabase& db, bool fabricantes)
{
    return opcoes(db, QStringLiteral("SELECT UPPER(P.nmPessoa) AS Fornecedor, F.cdPessoa AS codigo FROM Pessoa P "
                                     "JOIN Fornecedor F ON F.cdPessoa = P.cdPessoa ") +
                          (fabricantes ? QStringLiteral("WHERE F.dsFlag = 'S' ") : QString()) +
                          QStringLiteral("ORDER BY zv_ordem(P.nmPessoa), F.cdPessoa"));
}

// Always returns CamposPorLinha fields, so campoDaLinha can read any number up to that without
// testing the size; the constant must not drop below 52, the highest field read here. Fields
// beyond it are ignored.
QStringList camposDaLinha(QStringView linha)
{
    QStringList r;
    r.reserve(CamposPorLinha);
    qsizetype inicio = 0;
    for (int i = 0; i < CamposPorLinha; ++i) {
        // inicio passes the end once the last field has been taken. For "a|b" the second field
        // ends at 3, inicio becomes 4, and all the others are empty. The test is > and not >=, so
        // a closing "|" still yields its own empty field the normal way.
        if (inicio > linha.size()) {
            r << QString();
            continue;
        }
        qsizetype fim = linha.indexOf(QLatin1Char('|'), inicio);
        if (fim < 0)
            fim = linha.size();
        r << aparado(linha.mid(inicio, fim - inicio)).toString();
        inicio = fim + 1;
    }
    return r;
}

namespace {

// Calls `visita` with each line of `texto` (number from 1, text without its end) as leArquivo
// counts them.
template <class F> void cadaLinha(const QString& texto, F visita)
{
    const qsizetype n = texto.size();
    qsizetype inicio = 0;
    int numero = 0;
    while (inicio < n) {
        qsizetype fim = inicio;
        while (fim < n && texto.at(fim) != QLatin1Char('\n') && texto.at(fim) != QLatin1Char('\r'))
            ++fim;
        ++numero;
        const QStringView linha = QStringView(texto).mid(inicio, fim - inicio);
        if (!aparado(linha).isEmpty())
            visita(numero, linha);
        // Steps over the "\n" of a "\r\n" pair; without it each such end would count as two lines
        // and the numbers in the messages would be wrong.
        if (fim < n && texto.at(fim) == QLatin1Char('\r') && fim + 1 < n && texto.at(fim + 1) == QLatin1Char('\n'))
            ++fim;
        inicio = fim + 1;
    }
}

} // namespace

ArquivoProdutos::ArquivoProdutos(const QByteArray& bytes)
{
    // The byte order mark picks the encoding and is cut off, since it would otherwise stick to the
    // first field. A file with no mark is read as Windows-1252, so a "ç" saved as UTF-8 without a
    // mark comes out as "Ã§".
    if (bytes.startsWith("\xEF\xBB\xBF"))
        m_texto = QString::fromUtf8(QByteArrayView(bytes).sliced(3));
    else if (bytes.startsWith("\xFF\xFE"))
        m_texto = QStringDecoder(QStringDecoder::Utf16LE).decode(QByteArrayView(bytes).sliced(2));
    else if (bytes.startsWith("\xFE\xFF"))
        m_texto = QStringDecoder(QStringDecoder::Utf16BE).decode(QByteArrayView(bytes).sliced(2));
    else
        m_texto = zv::win1252::decodifica(bytes);
    // Counts with the same walk as percorre, so blank lines are left out and the total equals the
    // last count importa gives to progresso.
    cadaLinha(m_texto, [this](int, QStringView) { ++m_linhas; });
}

// A path that is no regular file gives an object without lines, not an error. The size is tested
// before reading, so an oversized file is never loaded; limite is in bytes, and the message shows
// 13107200 bytes as "12,5" MB.
ArquivoProdutos ArquivoProdutos::abre(const QString& caminho, qint64 limite)
{
    const QFileInfo info(caminho);
    if (!info.isFile())
        return ArquivoProdutos(QByteArray());
    if (info.size() > limite) {
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        throw zv::Erro(QStringLiteral("O arquivo %1 tem %2 MB, mais do que os %3 MB que a atualização aceita. "
                                      "Divida-o em arquivos menores.")
                           .arg(caminho, br.toString(double(info.size()) / (1024 * 1024), 'f', 1),
                                br.toString(double(limite) / (1024 * 1024), 'f', 0)));
    }
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw zv::Erro(QStringLiteral("Não foi possível ler o arquivo %1.").arg(caminho));
    return ArquivoProdutos(arquivo.readAll());
}

// Cuts the lines anew on each call, so the object can be walked many times. An exception from
// visita ends the walk and reaches the caller.
void ArquivoProdutos::percorre(const std::function<void(int, const QStringList&)>& visita) const
{
    cadaLinha(m_texto, [&](int numero, QStringView linha) { visita(numero, camposDaLinha(linha)); });
}

// Checks each distinct code of field 50 once, in file order, and returns the missing ones as "code
// - NCM", with the NCM of the first line that has the code. Codes are compared as numbers, so
// "0022" and "22" are one entry, shown as 22; empty or non-numeric fields are passed over.
QStringList classificacoesAusentes(const QSqlDatabase& db, const ArquivoProdutos& arquivo)
{
    QList<int> vistas;
    QStringList r;
    arquivo.percorre([&](int, const QStringList& l) {
        const std::optional<int> codigo = naturalOuNada(campoDaLinha(l, 50));
        if (!codigo || vistas.contains(*codigo))
            return;
        vistas << *codigo;
        Consulta q(db, QStringLiteral("SELECT 0 FROM ClFiscal WHERE cdCodigo = :codigo"));
        q.executa({{"codigo", *codigo}});
        if (!q.proxima())
            r << QString::number(*codigo) + QStringLiteral(" - ") + campoDaLinha(l, 29);
    });
    return r;
}

// Translates between the three-digit form (origin and two digits) and the four-digit one (origin
// and three), keeping the origin digit. Under regime "S", "060" becomes "0500"; under any other,
// "0500" becomes "060". A code already in the regime's form, or of another length, comes back
// unchanged.
QString converteSituacaoTributaria(const QString& cst, const QString& regime)
{
    const bool simples = regime == QLatin1String("S");
    if (cst.size() == 3 && simples) {
        const QString origem = cst.left(1), resto = cst.mid(1);
        if (resto == QLatin1String("00") || resto == QLatin1String("10") || resto == QLatin1String("20") ||
            resto == QLatin1String("30") || resto == QLatin1String("50"))
            return origem + QStringLiteral("102");
        if (resto == QLatin1String("40"))
            return origem + QStringLiteral("400");
        if (resto == QLatin1String("60") || resto == QLatin1String("70"))
            return origem + QStringLiteral("500");
        if (resto == QLatin1String("90"))
            return origem + QStringLiteral("900");
        // A three-digit code with no counterpart in the table above is kept as it came.
        return cst;
    }
    if (cst.size() == 4 && !simples) {
        const QString origem = cst.left(1), resto = cst.mid(1);
        if (resto == QLatin1String("400") || resto == QLatin1String("300"))
            return origem + QStringLiteral("40");
        if (resto == QLatin1String("500"))
            return origem + QStringLiteral("60");
        if (resto == QLatin1String("900"))
            return origem + QStringLiteral("90");
        // All remaining four-digit codes fall to "00": "0102" becomes "000". The way back is
        // therefore not exact, as "020" gives "0102" in the other direction.
        return origem + QStringLiteral("00");
    }
    return cst;
}

// Imports the whole file or nothing: any failure leaves by exception before confirma. The counts
// come back only after the commit.
ResultadoImportacao importa(const QSqlDatabase& db, const ArquivoProdutos& arquivo, ModoAtualizacao modo,
                            const PadroesImportacao& padroes, const QString& regime, const QDate& hoje, int cdUsuario,
                            const std::function<void(int escritas)>& progresso)
{
    // Each line's failure names its product code and its line in the file.
    const auto naLinha = [](int numero, const QStringList& l, const auto& passo) {
        // Wraps the work on one line so that both passes report failures alike; the original
        // message is kept at the end of the new one.
        try {
            passo();
        } catch (const std::exception& e) {
            throw zv::Erro(QStringLiteral("Atualização cancelada! Código do Produto: %1. Linha: %2 %3")
                               .arg(campoDaLinha(l, 1))
                               .arg(numero)
                               .arg(zv::mensagemDe(e)));
        }
    };
    // A full pass before the transaction opens, so a bad price on the last line is found before
    // the first is written. Dates and the remaining numbers are read only in the second pass.
    arquivo.percorre([&](int numero, const QStringList& l) { naLinha(numero, l, [&] { confereLinha(l, modo); }); });

    ResultadoImportacao resultado;
    Transacao t(db);
    int escritas = 0;
    arquivo.percorre([&](int numero, const QStringList& l) {
        naLinha(numero, l, [&] { escreveLinha(t, l, modo, padroes, regime, hoje, resultado); });
        // The callback is optional and runs inside the open transaction after each line, with the
        // number of lines done, not of products. If it throws, the import is not confirmed.
        if (progresso)
            progresso(++escritas);
    });
    // Recorded before confirma, so an exception here also keeps the products from being committed.
    LogEventos::registra(QStringLiteral("Atualização dos produtos via TXT"), QString(), QString(), zv::Currency(), cdUsuario,
                         QStringLiteral("1"), QString(), db);
    t.confirma();
    return resultado;
}

} // namespace zv::precos::importacao

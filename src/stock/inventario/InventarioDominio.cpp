/*
 * Turns the counted rows of an inventory month into the fixed-width text that Domínio imports.
 * arquivoInventarioDominio looks each product up in the registry, fills a new record through the
 * setters and appends its line to one string, which is encoded at the end. The setters go through
 * define(), which picks the formatting rule from the field table and marks a value wider than its
 * field. linha() then joins the pieces in layout order and refuses a marked record, so
 * campoExcedido() has to be asked first when the message should name the product.
 */
#include "stock/inventario/InventarioDominio.h"

#include "domain/produtos/DAOProduto.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/text/Win1252.h"

#include <cmath>

namespace {

// The letters are those of the kind column in ZV_CAMPOS_DOMINIO, which the table below turns into
// Tipo::T, Tipo::N or Tipo::D.
enum class Tipo { T, N, D };

struct Definicao {
    const char* nome;
    int largura;
    Tipo tipo;
    int casas;
};

// Expanded from the same list as the enum Campo, so a Campo value is also the index of its row
// here.
constexpr Definicao Definicoes[] = {
#define ZV_DEF_DOMINIO(nome, largura, tipo, casas) {#nome, largura, Tipo::tipo, casas},
    ZV_CAMPOS_DOMINIO(ZV_DEF_DOMINIO)
#undef ZV_DEF_DOMINIO
};

using C = TInventarioDominio;
// The pieces of the line, in order: two fields appear twice.
constexpr C::Campo Pecas[] = {
    C::c_versao, C::c_codigoProduto, C::c_codigoEmpresa, C::c_codigoGrupo, C::c_codigoNBM, C::c_descricaoProduto,
    C::c_unidadeMedida, C::c_branco13, C::c_branco11, C::c_branco11, C::c_valorInicialEstoque, C::c_valorFinalEstoque,
    C::c_IPI, C::c_observacao, C::c_codigoNCM, C::c_especieDNF, C::c_unidadeDNF, C::c_fatorConversaoDNF, C::c_exportaDNF,
    C::c_CST, C::c_branco17, C::c_branco1, C::c_codigoEAN, C::c_codigoProdutoDIC, C::c_dataSaldoFinal,
    C::c_codigoProdutoDNF, C::c_capacidadeVolumetricaDNS, C::c_incentivoFiscal, C::c_geraInformacoesGRF,
    C::c_codogoProdutoGRF, C::c_geraInformacoesSCANC, C::c_codigoProdutoSCANC, C::c_contemGasolina, C::c_unidadeMedida,
    C::c_tipoProdutoServicoDIEF, C::c_geraInformacoesSintegra, C::c_codigProdutoSintegra, C::c_aliquotaICMS, C::c_tipo,
    C::c_tipoArma, C::c_descricaoArma, C::c_genero, C::c_codigoServico, C::c_classificacao, C::c_tipoDoItem,
    C::c_NCMExterior, C::c_codigoImpostoImportacao, C::c_produtoComposto, C::c_informacoesComplementaresIPM,
    C::c_codigoProdutoIPM, C::c_cestaBasica, C::c_codigoProdutoDAN, C::c_codigoBarras, C::c_tipoMedicamento,
    C::c_produtoSTRS, C::c_dataInicioSTRS, C::c_produtoPrecoTabelado, C::c_valorUnitarioSTRS, C::c_MVA, C::c_grupoST,
    C::c_equipamentoECF, C::c_servicoTributadoISSQN, C::c_exTIPI, C::c_periocidadeIPI, C::c_classificacaoIten,
    C::c_valorUnitario, C::c_quantidadeInicial, C::c_quantidadeFinal, C::c_branco58};
// Catches a piece dropped or added by accident. It does not see two pieces swapped, so the order
// above has to be checked against the layout by hand.
static_assert(std::size(Pecas) == 69);

// A number as the setters receive it: decimal comma, no thousands separator.
QString numeroInventario(double v, int casas) { return QString::number(v, 'f', casas).replace(QLatin1Char('.'), QLatin1Char(',')); }

} // namespace

QString TInventarioDominio::FormataTexto(const QString& valor, int largura)
{
    // A tab, carriage return or line feed kept in a name would break the fixed-width line (and a
    // line break would split it in two): each control character becomes a blank.
    QString t = valor;
    for (QChar& c : t)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    // The last argument cuts a longer text, so a text field cannot be marked as exceeded by
    // define().
    return t.leftJustified(largura, QLatin1Char(' '), true);
}

// The decimals are kept as plain digits with no comma: "12,5" at width 5 with 2 decimals is scaled
// to 1250 and written "01250".
QString TInventarioDominio::FormataNumero(const QString& valor, int largura, int casas)
{
    QString t = valor.trimmed();
    if (t.isEmpty())
        t = QStringLiteral("0");
    bool ok = false;
    double v = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    // The test looks at t, which still has its original characters, because the comma was replaced
    // in a copy. A point therefore means a thousands separator or a wrong format, and both
    // "1.234,50" and "1.5" give 0. The finite test also stops texts such as "inf" and "nan".
    if (!ok || !std::isfinite(v) || t.contains(QLatin1Char('.')))
        v = 0;
    // Halves away from zero, at 15 significant digits as the money rules read a double.
    const double escala = std::pow(10.0, casas);
    // 1,005 times 100 is held as 100.49999999999999. Written at 15 digits it reads 100.5 and
    // rounds to 101, where rounding the raw product would give 100.
    const double arredondado = std::round(std::stod(QString::number(v * escala, 'g', 15).toStdString()));
    QString s = QString::number(arredondado, 'f', 0);
    // A small negative value, such as -0,001 at two decimals, rounds to minus zero. It is written
    // as a plain zero.
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    const bool negativo = s.startsWith(QLatin1Char('-'));
    QString digitos = negativo ? s.mid(1) : s;
    // Keeps at least one digit before the implied comma: 0,05 at two decimals is 5 and becomes
    // "005".
    if (casas > 0 && digitos.size() <= casas)
        digitos = digitos.rightJustified(casas + 1, QLatin1Char('0'));
    s = negativo ? QStringLiteral("-") + digitos : digitos;
    // Nothing is cut here, unlike in FormataTexto: 1000,00 in the 5 places of IPI stays "100000",
    // and define() marks the field.
    return s.rightJustified(largura, QLatin1Char('0'));
}

// Pads the parts and completes a two-digit year with 20: "1/2/24" becomes "01/02/2024". An empty
// text, or one without exactly three parts, gives ten blanks.
QString TInventarioDominio::FormataData(const QString& valor)
{
    const QStringList p = valor.trimmed().split(QLatin1Char('/'));
    if (p.size() != 3)
        return FormataTexto(QString(), 10);
    const QString ano = p[2].size() == 2 ? QStringLiteral("20") + p[2] : p[2];
    return QStringLiteral("%1/%2/%3").arg(p[0].rightJustified(2, QLatin1Char('0')), p[1].rightJustified(2, QLatin1Char('0')),
                                          ano.rightJustified(4, QLatin1Char('0')));
}

void TInventarioDominio::define(Campo c, const QString& valor)
{
    const Definicao& d = Definicoes[c];
    switch (d.tipo) {
    case Tipo::T: m_valores[c] = FormataTexto(valor, d.largura); break;
    case Tipo::N: m_valores[c] = FormataNumero(valor, d.largura, d.casas); break;
    case Tipo::D: m_valores[c] = FormataData(valor); break;
    }
    // The mark is worked out again at each call, so setting a field to a value that fits clears an
    // earlier mark.
    m_excede[c] = m_valores[c].size() > d.largura;
}

QString TInventarioDominio::campoExcedido() const
{
    for (int c = 0; c < QuantidadeCampos; ++c)
        if (m_excede[c])
            return QString::fromLatin1(Definicoes[c].nome);
    return {};
}

QString TInventarioDominio::linha() const
{
    const QString excedido = campoExcedido();
    if (!excedido.isEmpty())
        throw zv::Erro(QStringLiteral("O valor do campo %1 não cabe no arquivo do Domínio.").arg(excedido));
    QString r;
    r.reserve(800);
    // A field whose setter was not called is still null and goes out as blanks, whatever its kind.
    // A number field set to an empty text goes out as zeros instead.
    for (Campo c : Pecas)
        r += m_valores[c].isNull() ? FormataTexto(QString(), Definicoes[c].largura) : m_valores[c];
    return r;
}

namespace zv::estoque {

QDate dataSaldoInventario(int mes, int ano)
{
    // The first day serves only to ask the month's length: February 2024 gives min(30, 29) = 29,
    // March gives 30.
    const QDate primeiro(ano, mes, 1);
    return QDate(ano, mes, std::min(30, primeiro.daysInMonth()));
}

QByteArray arquivoInventarioDominio(const QList<LinhaInventarioDominio>& linhas, const QString& codigoEmpresa,
                                    const QDate& dataSaldo)
{
    QString texto;
    for (const LinhaInventarioDominio& l : linhas) {
        // A product absent from the registry still gets its line: the registry texts are blank and
        // its rates zero, while the quantities and values come from the row.
        const std::optional<TDOMProduto> p = TDAOProduto::BuscarProduto(l.cdProduto);
        const QString codigo = QString::number(l.cdProduto);
        TInventarioDominio r = TInventarioDominio::novo();
        r.setversao(QStringLiteral("6"));
        r.setcodigoProduto(codigo);
        r.setcodigoEmpresa(codigoEmpresa);
        r.setcodigoGrupo(p && p->Grupo() ? QString::number(p->Grupo()->codigo()) : QString());
        r.setcodigoNBM(QString());
        r.setdescricaoProduto(p ? p->descricao() : QString());
        r.setunidadeMedida(p && p->unidade() ? p->unidade()->unidade() : QString());
        r.setbranco13(QString());
        r.setbranco11(QString());
        // Rounded by the money rule before it becomes text: 12.50 times 3.5 gives "43,75", written
        // as 0000000004375. The row holds one quantity, so the opening and closing values are
        // equal.
        const QString valorEstoque = numeroInventario(zv::Currency::arredondaCasas(l.vlCompra * l.nrQtdContab, 2).paraDouble(), 2);
        r.setvalorInicialEstoque(valorEstoque);
        r.setvalorFinalEstoque(valorEstoque);
        // The product's own rates (its IPI code's and its tax code's), not the purchase (credit)
        // rates kept beside its purchase price.
        r.setIPI(p && p->aliquotaIPI() ? numeroInventario(p->aliquotaIPI()->vlValor(), 2) : QString());
        r.setobservacao(QString());
        r.setcodigoNCM(p && p->ncm() ? p->ncm()->ncm() : QString());
        r.setespecieDNF(QStringLiteral("0"));
        r.setunidadeDNF(QStringLiteral("0"));
        r.setfatorConversaoDNF(QStringLiteral("0"));
        r.setexportaDNF(QStringLiteral("N"));
        r.setCST(p ? p->cst() : QString());
        r.setbranco17(QString());
        r.setbranco1(QString());
        r.setcodigoEAN(p ? p->codigoBarras() : QString());
        // A number field of 7 places here, while codigoProduto is a text of 14: product 123 is
        // "0000123", and a code of eight digits makes the whole file fail.
        r.setcodigoProdutoDIC(codigo);
        r.setdataSaldoFinal(dataSaldo.toString(QStringLiteral("dd/MM/yyyy")));
        r.setcodigoProdutoDNF(codigo);
        r.setcapacidadeVolumetricaDNS(QStringLiteral("0"));
        r.setincentivoFiscal(QStringLiteral("N"));
        r.setgeraInformacoesGRF(QStringLiteral("N"));
        r.setcodogoProdutoGRF(codigo);
        r.setgeraInformacoesSCANC(QStringLiteral("N"));
        r.setcodigoProdutoSCANC(codigo);
        r.setcontemGasolina(QStringLiteral("N"));
        r.settipoProdutoServicoDIEF(QStringLiteral("1"));
        r.setgeraInformacoesSintegra(QStringLiteral("N"));
        r.setcodigProdutoSintegra(QStringLiteral("0"));
        r.setaliquotaICMS(p && p->aliquota() ? numeroInventario(p->aliquota()->vlValor(), 2) : QString());
        r.settipo(QStringLiteral("O"));
        r.settipoArma(QStringLiteral("0"));
        r.setdescricaoArma(QString());
        r.setgenero(QStringLiteral("0"));
        r.setcodigoServico(QStringLiteral("0"));
        r.setclassificacao(QStringLiteral("0"));
        r.settipoDoItem(QStringLiteral("0"));
        r.setNCMExterior(QStringLiteral("0"));
        r.setcodigoImpostoImportacao(QStringLiteral("0"));
        r.setprodutoComposto(QStringLiteral("N"));
        r.setinformacoesComplementaresIPM(QStringLiteral("N"));
        r.setcodigoProdutoIPM(QStringLiteral("0"));
        r.setcestaBasica(QStringLiteral("N"));
        r.setcodigoProdutoDAN(QStringLiteral("0"));
        // The same barcode as codigoEAN under another rule: there a text of 14 places filled with
        // blanks, here a number filled with zeros to 16. A barcode with letters becomes all zeros.
        r.setcodigoBarras(p ? p->codigoBarras() : QString());
        r.settipoMedicamento(QStringLiteral("0"));
        r.setprodutoSTRS(QStringLiteral("N"));
        r.setdataInicioSTRS(QString());
        r.setprodutoPrecoTabelado(QStringLiteral("N"));
        r.setvalorUnitarioSTRS(QStringLiteral("0"));
        r.setMVA(QStringLiteral("0"));
        r.setgrupoST(QStringLiteral("0"));
        r.setequipamentoECF(QString());
        r.setservicoTributadoISSQN(QStringLiteral("N"));
        r.setexTIPI(QStringLiteral("0"));
        r.setperiocidadeIPI(QStringLiteral("M"));
        r.setclassificacaoIten(QStringLiteral("0"));
        r.setvalorUnitario(numeroInventario(l.vlPreco, 6));
        r.setquantidadeInicial(numeroInventario(l.nrQtdContab, 4));
        r.setquantidadeFinal(numeroInventario(l.nrQtdContab, 4));
        r.setbranco58(QString());
        // Asked before linha(), whose own message can name the field but not the product.
        const QString excedido = r.campoExcedido();
        if (!excedido.isEmpty())
            throw zv::Erro(QStringLiteral("O valor do campo %1 do produto %2 não cabe no arquivo do Domínio.").arg(excedido, codigo));
        texto += r.linha() + QStringLiteral("\r\n");
    }
    // Windows-1252 uses one byte per character, so the widths counted in characters also hold in
    // the file.
    return zv::win1252::codifica(texto);
}

} // namespace zv::estoque

/*
 * Implements the parts of the facade that work on their arguments alone, plus the label flag read
 * from the ini file and the opening and closing of the wait form. The three list searches share
 * one template, indice, which compares codes as integers; they turn its position into a copy of
 * the entry, or return it as it is. No state is kept here between calls.
 */
#include "frame/store/NEGLoja.h"

#include "frame/forms/Aguarde.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/core/Erro.h"

namespace {

// `cod` as an integer, or the conversion error the list searches raise.
int codigoDaLista(const QString& cod)
{
    // Blanks around the number are accepted (" 12 " gives 12), while the message quotes the text
    // as it was received.
    bool ok = false;
    const int n = cod.trimmed().toInt(&ok);
    if (!ok)
        throw zv::Erro(QStringLiteral("'%1' não é um valor inteiro válido.").arg(cod));
    return n;
}

template <typename Lista>
int indice(const Lista& lista, const QString& cod)
{
    // Converting inside the loop lets an empty list answer -1 for any cod; done before it, a
    // non-number would raise there too.
    for (int i = 0; i < lista.size(); ++i)
        if (lista[i].codigo == codigoDaLista(cod))
            return i;
    return -1;
}

} // namespace

QString TNEGLoja::getConfiguracaoFlagEtiqueta()
{
    return LeIniQuillon(QStringLiteral("ETIQUETA"), QStringLiteral("Flag"), QString());
}

std::optional<TDadosFornecedor> TNEGLoja::getFornecedor(const QList<TDadosFornecedor>& listaFornecedores,
                                                        const QString& cod)
{
    const int i = indice(listaFornecedores, cod);
    return i < 0 ? std::nullopt : std::optional<TDadosFornecedor>(listaFornecedores[i]);
}

std::optional<TCodigoNome> TNEGLoja::getProduto(const QList<TCodigoNome>& listaProdutos, const QString& cod)
{
    const int i = indice(listaProdutos, cod);
    return i < 0 ? std::nullopt : std::optional<TCodigoNome>(listaProdutos[i]);
}

int TNEGLoja::getIndiceListaProdutos(const QList<TCodigoNome>& listaProdutos, const QString& cod)
{
    return indice(listaProdutos, cod);
}

bool TNEGLoja::isCstRetencaoIcms(const QString& cstIcms)
{
    bool ok = false;
    // Drops the first character: "060" gives 60 and "0500" gives 500, but a bare "60" gives 0 and
    // is refused.
    const int codigo = cstIcms.mid(1).trimmed().toInt(&ok);
    return ok && (codigo == 60 || codigo == 500);
}

void TNEGLoja::criarFormAguarde() { TformAguarde::abre(); }

void TNEGLoja::destruirFormAguarde() { TformAguarde::fecha(); }

QString TNEGLoja::copy_campo(const QString& texto, const QString& caracter_delimitador, int coluna)
{
    if (coluna < 1 || caracter_delimitador.size() > 1)
        return {};
    QString resto = texto;
    for (int i = 1; i <= coluna; ++i) {
        // Each pass cuts one field off the front: for "a;b;c" and column 2, the first leaves "b;c"
        // and the second returns "b". An empty delimiter makes the whole text column 1.
        int p = caracter_delimitador.isEmpty() ? -1 : resto.indexOf(caracter_delimitador);
        if (p < 0)
            p = resto.size();
        if (i == coluna)
            return resto.left(p).trimmed();
        resto = resto.mid(p + 1);
    }
    return {};
}

QString TNEGLoja::Centralizar(const QString& texto, int largura)
{
    const QString t = texto.trimmed();
    // Both halves round down: width 40 with 5 characters gives 20 - 2 = 18 blanks on each side.
    // Text too wide for a margin comes back uncut.
    const int brancos = largura / 2 - int(t.size()) / 2;
    if (brancos <= 0)
        return t;
    const QString margem(brancos, QLatin1Char(' '));
    return margem + t + margem;
}

QStringList TNEGLoja::converterStringToList(const QString& texto, int tamanhoLinha)
{
    // A width of 0 must stop here, because the loop below advances by it and would never end.
    if (tamanhoLinha == 0)
        throw zv::Erro(QStringLiteral("Tamanho de linha inválido: 0."));
    QStringList r;
    if (tamanhoLinha < 0)
        return r;
    for (qsizetype i = 0; i < texto.size(); i += tamanhoLinha)
        r << texto.mid(i, tamanhoLinha);
    return r;
}

QString TNEGLoja::displayFormat(int qtdCadasDecimais)
{
    switch (qtdCadasDecimais) {
    case 1: return QStringLiteral("0.0");
    case 3: return QStringLiteral("0.000");
    case 4: return QStringLiteral("0.0000");
    case 5: return QStringLiteral("0.00000");
    case 6: return QStringLiteral("0.000000");
    case 7: return QStringLiteral("0.0000000");
    case 8: return QStringLiteral("0.00000000");
    case 9:
    case 10: return QStringLiteral("0.000000000");
    // Also serves 2, 0, negative numbers and anything above 10.
    default: return QStringLiteral("0.00");
    }
}

/*
 * Turns the installation's settings into label layouts, shop texts and print commands, and runs
 * the whole dialogue of the registry form's label printing. imprimeEtiquetasRegistro picks a
 * layout, asks for a quantity, has comandosRegistro build the lines and passes them to
 * entregaComandos. The print command is looked up only at delivery, so a missing one shows at that
 * point, as a zv::Erro.
 */
#include "pricing/etiquetas/InstalacaoEtiquetas.h"

#include "frame/data/FuncoesArquivo.h"
#include "frame/session/EstadoLogin.h"
#include "platform/core/Erro.h"
#include "platform/core/Pastas.h"
#include "platform/text/TagsImpressora.h"
#include "platform/ui/Mensagens.h"

namespace zv::precos::etiquetas {

namespace {

const QString Secao = QStringLiteral("ETIQUETAS");

bool listada(const char* chave, const QString& identidade)
{
    return InstalacaoListada(Secao, QString::fromLatin1(chave), identidade);
}

QString comando(const char* chave)
{
    const QString c = LeIniQuillon(Secao, QString::fromLatin1(chave)).trimmed();
    if (c.isEmpty())
        throw zv::Erro(QStringLiteral("Nenhum comando de impressão de etiquetas está configurado (Quillon.ini, seção [ETIQUETAS], chave %1).")
                           .arg(QString::fromLatin1(chave)));
    return c;
}

} // namespace

// The first match wins: a flag listed under both LayoutA and LayoutB gets A.
std::optional<LayoutTela> layoutDaTela()
{
    const QString flag = EstadoLogin().flagEmpresa;
    if (listada("LayoutA", flag))
        return LayoutTela::A;
    if (listada("LayoutB", flag))
        return LayoutTela::B;
    if (listada("LayoutC", flag))
        return LayoutTela::C;
    return std::nullopt;
}

std::optional<LayoutRegistro> layoutDoRegistro()
{
    const QString flag = EstadoLogin().flagEmpresa;
    if (listada("LayoutD", flag))
        return LayoutRegistro::D;
    if (listada("LayoutE", flag))
        return LayoutRegistro::E;
    if (listada("LayoutF", flag))
        return LayoutRegistro::F;
    if (listada("LayoutG", flag))
        return LayoutRegistro::G;
    // H is tried last and with the workstation's label flag, so a company flag listed under D to G
    // takes precedence.
    if (listada("LayoutH", EstadoLogin().FlagEtiqueta))
        return LayoutRegistro::H;
    return std::nullopt;
}

QString textoLojaTela(LayoutTela layout)
{
    return layout == LayoutTela::A ? LeIniQuillon(Secao, QStringLiteral("TextoLojaA")) : QString();
}

TextosLoja textosLoja(LayoutRegistro layout)
{
    if (layout == LayoutRegistro::E)
        return {LeIniQuillon(Secao, QStringLiteral("TextoLojaE")), {}};
    if (layout == LayoutRegistro::H)
        return {LeIniQuillon(Secao, QStringLiteral("TextoLojaH")), LeIniQuillon(Secao, QStringLiteral("TextoLojaH2"))};
    return {};
}

bool cortaBarras12() { return listada("CodigoBarras12", EstadoLogin().flagEmpresa); }
bool contaEtiquetas() { return listada("ContaEtiquetas", EstadoLogin().flagEmpresa); }

void entregaArquivoDados(const QStringList& linhas, const QString& arquivo)
{
    // comando runs before imprime is entered, so without a configured command the hand-off does
    // not start.
    zv::impressora::imprime(linhas, arquivo, comando("ComandoArquivo"));
}

void entregaComandos(const QStringList& linhas)
{
    zv::impressora::imprime(linhas, zv::pastas::arquivo(QStringLiteral("etiqueta.txt")), comando("ComandoEtiqueta"));
}

PedeTexto& pedeTexto()
{
    // Created at the first call and returned by reference, so an assignment to it replaces the
    // dialogue for later calls in the whole program.
    static PedeTexto f = [](QWidget* pai, const QString& titulo, const QString& rotulo) {
        return zv::pedeTextoNaTela(pai, titulo, rotulo);
    };
    return f;
}

void imprimeEtiquetasRegistro(QWidget* tela, const ProdutoRegistro& produto)
{
    const std::optional<LayoutRegistro> layout = layoutDoRegistro();
    if (!layout)
        return;
    if (produto.cdProduto.trimmed().isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Não foi lançado nenhum item para impressão das etiquetas!"));
        return;
    }
    // No answer (an empty optional) ends the job without a message; an empty text goes on and is
    // refused by the number check.
    const std::optional<QString> resposta =
        pedeTexto()(tela, QStringLiteral("Quantidade de etiquetas"), QStringLiteral("Quantas etiquetas deseja imprimir:"));
    if (!resposta)
        return;
    bool ok = false;
    const int etiquetas = resposta->trimmed().toInt(&ok);
    if (!ok || etiquetas <= 0) {
        zv::mensagens().erro(QStringLiteral("'%1' não é uma quantidade de etiquetas válida.").arg(resposta->trimmed()));
        return;
    }
    // The printer repeats whole rows, so the labels asked for become a number of rows: 5 labels in
    // layout E, two to a row, give 3 copies and thus 6 labels.
    const QStringList linhas =
        comandosRegistro(*layout, produto, copiasDeEtiquetas(*layout, etiquetas), textosLoja(*layout));
    try {
        entregaComandos(linhas);
    } catch (const zv::Erro& e) {
        zv::mensagens().erro(QStringLiteral("A impressão das etiquetas falhou: ") + e.mensagem());
        return;
    }
    zv::mensagens().informa(QStringLiteral("Impressão ok!"));
}

} // namespace zv::precos::etiquetas

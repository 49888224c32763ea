/*
 * Builds the whole collection letter in the constructor and leaves showing it to Preview. The
 * paper and margins are set first, because the usable width read after them places the blocks. The
 * bands are then added from top to bottom: page header, debtor's block, body and signature. The
 * texts are printed as the caller gives them, except the debtor's CPF or CNPJ, which is formatted
 * on the way in.
 */
#include "reports/finance/cobranca/RelCartaCobranca.h"
#include "platform/text/CpfCnpj.h"

#include <QFile>
#include <QImage>

using namespace zv::rel;

TfrmRelCarta::TfrmRelCarta(const QString& empresa, const QString& endereco, const Cliente& cliente, const QStringList& corpo)
{
    QRMdRel.titulo = QStringLiteral("Carta de Cobrança");
    QRMdRel.definePapel(Papel::Carta);
    QRMdRel.margens = QMarginsF(10, 10, 10, 10);
    QRMdRel.imprimeVazio = true;
    // One placeholder row gives the detail bands something to print for; a second row would repeat
    // the debtor's block, the body and the signature.
    QRMdRel.defineDados(Dados({QStringLiteral("linha")}, {{1}}));
    const double l = QRMdRel.larguraUtil();

    // The logo, when the program's folder holds one, under the date.
    const QString logo = QStringLiteral("Logo_Cupom.JPG");
    // The header's height depends on the logo: the picture spans 6 to 36, which needs the band of
    // 40; without it the address line ends at 12 and 16 is enough.
    const bool temLogo = QFile::exists(logo);
    Banda& cab = QRMdRel.banda(TipoBanda::CabecalhoPagina, temLogo ? 40 : 16);
    cab.nome = QStringLiteral("QRB1");
    cab.texto(0, 0, l - 50, 7, empresa).tamanhoFonte(12).negrito().chamado(QStringLiteral("QRLblEmpresa"));
    cab.texto(0, 7, l - 50, 5, endereco).tamanhoFonte(8).chamado(QStringLiteral("QRLblEndereco"));
    cab.sistema(l - 45, 0, 45, 5, Sistema::DataHora).aDireita().chamado(QStringLiteral("QRSysData1"));
    if (temLogo)
        cab.imagem(l - 45, 6, 45, 30, QImage(logo)).chamado(QStringLiteral("QRImage1"));

    Banda& det = QRMdRel.banda(TipoBanda::Detalhe, 40);
    det.nome = QStringLiteral("QRBand1");
    const double meio = l / 2;
    const struct { const char* titulo; const char* nome; QString valor; double x, y; } campos[] = {
        {"Cliente..........:", "QRLblNmCliente", cliente.nome, 0, 0},
        {"Endereço......:", "QRLbldsEndCli", cliente.endereco, 0, 6},
        {"Bairro...........:", "QrlBairro", cliente.bairro, 0, 12},
        {"Cidade..........:", "qrlblCid", cliente.cidade, 0, 18},
        {"UF...............:", "qrlblUF", cliente.uf, 0, 24},
        {"Razão..........:", "QrlRazao", cliente.razao, 0, 30},
        {"Comp...........:", "QRLComp", cliente.complemento, meio, 6},
        {"CEP.............:", "QRLCEP", cliente.cep, meio, 12},
        {"CPF / CNPJ..:", "QrlCPF", zv::documento::formataCpfCnpj(cliente.cpf), meio, 18},
        {"RG / IE.........:", "QrlRG", cliente.rg, meio, 24},
    };
    // With a usable width of 196, meio is 98. A left value starts at 26 and is 98 - 0 - 27 = 71
    // wide; a right one starts at 124 and is 196 - 98 - 27 = 71 wide. Both stop 1 short of the end
    // of their half.
    for (const auto& c : campos) {
        det.texto(c.x, c.y, 25, 5, QString::fromUtf8(c.titulo)).negrito();
        // Each value wraps whole; the lines below move down.
        det.quebraEmpurrando(det.texto(c.x + 26, c.y, (c.x > 0 ? l : meio) - c.x - 27, 5, c.valor).chamado(QString::fromLatin1(c.nome)));
    }
    // The body grows with its lines; the signature follows it.
    Banda& texto = QRMdRel.banda(TipoBanda::Detalhe, 8);
    texto.texto(0, 0, l, 8, corpo.join(QLatin1Char('\n'))).comQuebra().tamanhoFonte(10).chamado(QStringLiteral("QRRichText2"));
    Banda& assinatura = QRMdRel.banda(TipoBanda::Detalhe, 24);
    assinatura.texto(0, 6, l, 6, empresa).negrito().chamado(QStringLiteral("QRLblNmEmpresa"));
    assinatura.texto(0, 16, l, 5, QStringLiteral("* OBS: Caso já tenha liquidado seu débito, queira desconsiderar este aviso."))
        .tamanhoFonte(7)
        .chamado(QStringLiteral("QRLabel1"));
}

bool TfrmRelCarta::Preview(QWidget* pai) { return QRMdRel.visualiza(pai); }

/*
 * Builds the receipt a customer signs for the slips handed to him. One function gathers the stored
 * rows of the given slip numbers into a data set; the form lays out the heading, the detail
 * columns and the signature line. The two meet only through the column names, which must be
 * spelled alike in both.
 */
#include "slips/impressos2/RelRecebimentoBoleto.h"

#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"

#include <algorithm>

using namespace zv::rel;

zv::rel::Dados dadosRecebimentoBoleto(const QSqlDatabase& db, const QStringList& numeros)
{
    // The due date is held apart from the printed values so that the sort can compare dates
    // directly.
    struct Linha {
        QVariantList valores;
        QDate vencimento;
    };
    QList<Linha> linhas;
    zv::db::Consulta q(db);
    q.prepara(QStringLiteral("SELECT NumBoleto, NumDocumento, dsLancamento, dtEmissao, dtVencimento, Valor FROM Boleto "
                             "WHERE NumBoleto = :numero ORDER BY dtVencimento NULLS FIRST, cdBoleto"));
    // One prepared query runs once per number. A slip for several instalments yields several
    // lines, an unknown number yields none, and a number given twice is listed twice.
    for (const QString& n : numeros) {
        q.param(QStringLiteral("numero"), n);
        q.executa();
        while (q.proxima())
            linhas.append({{q.valor(0).toString(), q.valor(1).toString(), q.valor(2).toString(), q.valor(3).toDate(),
                            q.valor(4).toDate(), zv::Currency::deVariant(q.valor(5)).paraVariant()},
                           q.valor(4).toDate()});
    }
    // Orders the rows of all the numbers together. Rows without a due date come first, as in the
    // query, and the stable sort keeps equal dates in the order they were read.
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha& a, const Linha& b) { return a.vencimento < b.vencimento; });
    Dados d({QStringLiteral("NumBoleto"), QStringLiteral("NumDocumento"), QStringLiteral("dsLancamento"),
             QStringLiteral("dtEmissao"), QStringLiteral("dtVencimento"), QStringLiteral("valor")});
    for (const Linha& l : linhas)
        d.acrescenta(l.valores);
    return d;
}

TFormRelRecebimentoBoleto::TFormRelRecebimentoBoleto(const QString& nomeCliente, QWidget* parent) : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FormRelRecebimentoBoleto"));
    setWindowTitle(QStringLiteral("Confirmação de recebimento do boleto"));
    QRMdRel.titulo = QStringLiteral("Confirmação de recebimento do boleto");
    QRLblTitulo->texto = QStringLiteral("Confirmação de recebimento do boleto");
    QRMdRel.definePapel(Papel::Carta);
    struct Coluna {
        const char* titulo;
        const char* coluna;
        double largura;
    };
    // The widths add up to 196, the width of the heading's rectangle. A change to one has to be
    // made up in another.
    const QList<Coluna> colunas{{"Número do Boleto", "NumBoleto", 30}, {"Número do Documento", "NumDocumento", 40},
                                {"Lançamento", "dsLancamento", 28},    {"Data de Emissao", "dtEmissao", 32},
                                {"Data de Vencimento", "dtVencimento", 36}, {"Valor", "valor", 30}};
    Banda& cab = QRMdRel.banda(TipoBanda::CabecalhoColunas, 16);
    cab.retangulo(0, 0, 196, 16);
    cab.texto(2, 1.5, 180, 5, QStringLiteral("Confirmo o recebimento dos boletos listados abaixo.")).tamanhoFonte(10);
    Banda& det = QRMdRel.banda(TipoBanda::Detalhe, 5.5);
    double x = 0;
    // x is the left edge of the current column: 0, 30, 70, 98, 130, 166. Texts sit 1 inside each
    // edge, hence the width less 2.
    for (const Coluna& c : colunas) {
        auto& t = cab.texto(x + 1, 9, c.largura - 2, 5, QString::fromUtf8(c.titulo)).negrito().tamanhoFonte(8);
        det.retangulo(x, 0, c.largura, 5.5);
        auto& e = det.campo(x + 1, 0.5, c.largura - 2, 4.5, QString::fromLatin1(c.coluna)).tamanhoFonte(8);
        if (QByteArray(c.coluna) == "valor") {
            t.aDireita();
            e.comMascara(QStringLiteral("#,##0.00")).aDireita();
        } else if (QByteArray(c.coluna).startsWith("dt")) {
            e.comMascara(QStringLiteral("dd/mm/yyyy"));
        }
        x += c.largura;
    }
    // Starting at 53 with a width of 90, these texts are centred on 98, the middle of the 196-wide
    // table.
    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 36);
    resumo.texto(53, 18, 90, 5, QStringLiteral("________________________________________________")).centralizado();
    resumo.texto(53, 23, 90, 5, QStringLiteral("Assinatura do Recebedor")).centralizado().tamanhoFonte(9);
    resumo.texto(53, 28, 90, 5, nomeCliente).centralizado().chamado(QStringLiteral("QrlNomeCliente")).tamanhoFonte(9);
}

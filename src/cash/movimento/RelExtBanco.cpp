/*
 * Lays out the printed statement: the rows become a table with named columns, and the constructor
 * places title, column heading, detail and summary bands over it. Detail fields find their values
 * by column name, so the names given to defineDados and those in cols must agree. Balances arrive
 * as finished texts with a sign flag, and the rows arrive already chosen, so nothing is calculated
 * or filtered here.
 */
#include "cash/movimento/RelExtBanco.h"

#include "platform/report/Relatorio.h"

using namespace zv::rel;

QString TfrmRelExtBanco::titulo(int tipo)
{
    switch (tipo) {
    case zv::caixa::etCredito:
        return QStringLiteral("Extrato Bancário - Créditos");
    case zv::caixa::etDebito:
        return QStringLiteral("Extrato Bancário - Débitos");
    // etTodos and any unlisted value get the plain title.
    default:
        return QStringLiteral("Extrato Bancário");
    }
}

QString TfrmRelExtBanco::linhaFiltro(bool historico, bool valor)
{
    // The case of both filters comes first, since either single test would also be true for it.
    if (historico && valor)
        return QStringLiteral("Filtro(s): Histórico e valor");
    if (historico)
        return QStringLiteral("Filtro(s): Histórico");
    if (valor)
        return QStringLiteral("Filtro(s): Valor");
    return {};
}

TfrmRelExtBanco::TfrmRelExtBanco(const Cabecalho& c, const QList<zv::caixa::LinhaExtrato>& linhas, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("frmRelExtBanco"));
    setWindowTitle(QStringLiteral("Extrato Bancário"));
    QRMdRel.titulo = titulo(c.tipo);
    QRLblTitulo->texto = titulo(c.tipo);

    QList<QVariantList> dados;
    for (const zv::caixa::LinhaExtrato& l : linhas)
        // The history whole (it wraps in its column): the statement loses none of what was stored.
        dados.append({l.data, l.historico, l.tipo, l.valor.paraDouble(), l.documento});
    QRMdRel.defineDados(Dados({QStringLiteral("Data"), QStringLiteral("Historico"), QStringLiteral("Tipo"), QStringLiteral("Valor"),
                               QStringLiteral("Documento")},
                              dados));

    const double l = QRMdRel.larguraUtil();
    const QColor vermelho(Qt::red), azul(Qt::blue);
    // QDate needs MM for the month. The detail date below uses the report's own mask, written with
    // mm.
    const QString formatoData = QStringLiteral("dd/MM/yyyy");
    Banda& cab = QRMdRel.banda(TipoBanda::Titulo, 30);
    cab.nome = QStringLiteral("QRBandCabecalho");
    cab.texto(0, 1, l / 2, 5, QStringLiteral("Período: ") + c.inicial.toString(formatoData) + QStringLiteral(" á ")
                                  + c.final.toString(formatoData))
        .chamado(QStringLiteral("QRLblPeriodo"));
    cab.texto(0, 7, l / 2, 5, QStringLiteral("Banco: ") + c.banco).chamado(QStringLiteral("QRLblBanco"));
    cab.texto(l / 2, 7, l / 2, 5, QStringLiteral("Conta Corrente:") + c.conta).chamado(QStringLiteral("QRLblConta"));
    cab.texto(0, 13, 28, 5, QStringLiteral("Saldo Anterior: ")).negrito().chamado(QStringLiteral("QRLblSaldoAnteriorTitulo"));
    Elemento& anterior = cab.texto(28, 13, 50, 5, c.saldoAnterior).negrito().chamado(QStringLiteral("QRLblSaldoAnterior"));
    // The colour follows the flag because the balance is already text here. A balance not flagged
    // as negative is blue.
    anterior.cor = c.anteriorNegativo ? vermelho : azul;
    cab.texto(l / 2, 13, l / 2, 5, linhaFiltro(c.filtroHistorico, c.filtroValor)).chamado(QStringLiteral("QRLblFiltro"));

    Banda& colunas = QRMdRel.banda(TipoBanda::CabecalhoColunas, 7);
    colunas.nome = QStringLiteral("QRBandColunas");
    struct Coluna {
        const char* titulo;
        const char* campo;
        double x, largura;
        bool direita;
    };
    // The history takes the width the fixed columns leave. With l = 190 it is 95 wide and runs
    // from 21 to 116, C/D from 118 to 130, the value from 131 to 157 and the document from 162 to
    // 190. A changed width must be carried into the other formulas.
    const Coluna cols[] = {{"Data", "Data", 0, 20, false},
                           {"Histórico", "Historico", 21, l - 21 - 12 - 26 - 28 - 8, false},
                           {"C/D", "Tipo", l - 12 - 26 - 28 - 6, 12, false},
                           {"Valor R$", "Valor", l - 26 - 28 - 5, 26, true},
                           {"Documento", "Documento", l - 28, 28, false}};
    Banda& det = QRMdRel.banda(TipoBanda::Detalhe, 5);
    det.nome = QStringLiteral("QRBandDetalhe");
    for (const Coluna& k : cols) {
        // Heading and field share x and width, so they stay aligned. The titles are read as UTF-8
        // because of the accent in "Histórico"; the field names are plain ASCII.
        Elemento& t = colunas.texto(k.x, 1, k.largura, 5, QString::fromUtf8(k.titulo)).negrito();
        Elemento& v = det.campo(k.x, 0, k.largura, 5, QString::fromLatin1(k.campo)).chamado(QStringLiteral("QRDB") + QString::fromLatin1(k.campo));
        if (k.direita) {
            t.aDireita();
            v.comMascara(QStringLiteral("#,##0.00")).aDireita();
        }
        if (QLatin1String(k.campo) == QLatin1String("Data"))
            v.comMascara(QStringLiteral("dd/mm/yyyy"));
        if (QLatin1String(k.campo) == QLatin1String("Historico"))
            v.comQuebra();
    }
    colunas.linha(0, 6.5, l, 6.5);

    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 10);
    resumo.nome = QStringLiteral("QRBandResumo");
    resumo.linha(0, 0.5, l, 0.5);
    // Label and balance meet at l - 60: with l = 190 the label ends at 130, where the balance area
    // begins.
    resumo.texto(l - 90, 2, 30, 5, QStringLiteral("Saldo Atual: ")).negrito().aDireita().chamado(QStringLiteral("QRLblSaldoAtualTitulo"));
    Elemento& atual = resumo.texto(l - 60, 2, 60, 5, c.saldoAtual).negrito().aDireita().chamado(QStringLiteral("QRLblSaldoAtual"));
    atual.cor = c.atualNegativo ? vermelho : azul;
}

#include "moc_RelExtBanco.cpp"

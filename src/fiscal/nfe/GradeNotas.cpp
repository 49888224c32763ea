#include "fiscal/nfe/GradeNotas.h"

#include <QHeaderView>
#include <QTableWidget>

namespace zv::fiscal {

QTableWidget* criaGradeNotas(QWidget* pai, const char* nome)
{
    const QStringList titulos = {QStringLiteral("Lançamento"), QStringLiteral("Emissão"), QStringLiteral("Modelo"),
                                 QStringLiteral("Série"),      QStringLiteral("Cliente"), QStringLiteral("Valor"),
                                 QStringLiteral("Chave de acesso"), QStringLiteral("Protocolo"), QStringLiteral("Situação")};
    auto* g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(20);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    const int larguras[] = {80, 82, 50, 40, 180, 80, 300, 110, 75};
    for (int c = 0; c < int(titulos.size()); ++c)
        g->setColumnWidth(c, larguras[c]);
    g->setMinimumSize(760, 260);
    return g;
}

void preencheGradeNotas(QTableWidget* grade, const std::vector<NotaEmitida>& notas)
{
    grade->setRowCount(int(notas.size()));
    for (int l = 0; l < int(notas.size()); ++l) {
        const NotaEmitida& n = notas[std::size_t(l)];
        const QString textos[] = {n.lancamento, n.emissao.toString(QStringLiteral("dd/MM/yyyy")), n.modelo, n.serie, n.pessoa,
                                  n.valor.formata(), n.chave, n.protocolo, situacaoNota(n)};
        for (int c = 0; c < int(std::size(textos)); ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            if (c == 5)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grade->setItem(l, c, item);
        }
    }
}

} // namespace zv::fiscal

/*
 * Sizes fields by character count and keeps chosen grid columns hidden across model resets.
 */
#include "frame/forms/PecasCadastro.h"

#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

int LarguraCaracteres(const QWidget* campo, int caracteres)
{
    // With an M 10 pixels wide, 8 characters give 80 * 3 / 4 + 16 = 76.
    return campo->fontMetrics().horizontalAdvance(QString(caracteres, QLatin1Char('M'))) * 3 / 4 + 16;
}

void OcultaColunasListadas(QSqlQueryModel* modelo, QTableView* grade, std::function<QStringList()> colunas)
{
    QObject::connect(modelo, &QAbstractItemModel::modelReset, grade, [modelo, grade, colunas = std::move(colunas)] {
        const QSqlRecord registro = modelo->record();
        for (const QString& c : colunas()) {
            // A name missing from the current query gives -1 and is skipped.
            const int i = registro.indexOf(c);
            if (i >= 0)
                grade->setColumnHidden(i, true);
        }
    });
}

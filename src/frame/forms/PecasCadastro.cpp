#include "frame/forms/PecasCadastro.h"

#include <QLabel>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

QLabel* RotuloCampo(QWidget* pagina, const char* nome, const QString& texto, QWidget* campo)
{
    auto* l = new QLabel(texto, pagina);
    l->setObjectName(QString::fromLatin1(nome));
    l->setBuddy(campo);
    return l;
}

int LarguraCaracteres(const QWidget* campo, int caracteres)
{
    return campo->fontMetrics().horizontalAdvance(QString(caracteres, QLatin1Char('M'))) * 3 / 4 + 16;
}

void OcultaColunasListadas(QSqlQueryModel* modelo, QTableView* grade, std::function<QStringList()> colunas)
{
    QObject::connect(modelo, &QAbstractItemModel::modelReset, grade, [modelo, grade, colunas = std::move(colunas)] {
        const QSqlRecord registro = modelo->record();
        for (const QString& c : colunas()) {
            const int i = registro.indexOf(c);
            if (i >= 0)
                grade->setColumnHidden(i, true);
        }
    });
}

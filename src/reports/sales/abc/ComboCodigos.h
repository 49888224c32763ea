#pragma once
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

// The name list of a filter combo and the codes behind its names: filled from a query whose first
// column is the name and second the code, with "<<TODOS>>" at the end when asked.
class TComboCodigos {
public:
    static const QString Todos;

    // Fills `combo` (its signals held); with `todos` "<<TODOS>>" is added and chosen, else nothing
    // is chosen. A value bound under `nome` when the text uses it.
    void preenche(const QSqlDatabase& db, QComboBox* combo, const QString& sql, bool todos, const QString& nome = {},
                  const QVariant& valor = {});
    // The code of a name exactly as listed; empty for "<<TODOS>>" or a name not in the list.
    QString codigo(const QString& nome) const;
    // Writes the code of the combo's text into `codigo`.
    void procura(QComboBox* combo, QLineEdit* codigo) const;

    // A filter row at `linha` of `g`: its caption, an editable combo and its code (read only).
    static void monta(QWidget* pai, QGridLayout* g, int linha, const char* nomeRotulo, const QString& texto, QLabel*& rotulo,
                      const char* nomeCombo, QComboBox*& combo, const char* nomeCodigo, QLineEdit*& codigo);

private:
    QList<QPair<QString, int>> m_itens;
};

// The name lists (`Nome`, `Codigo`) the filter combos of the curves offer: active persons in
// their roles, groups and subgroups, by name.
namespace ListasFiltro {
QString grupos();
QString subgrupos();
QString fabricantes();
QString fornecedores();
QString clientes();
QString vendedores();
} // namespace ListasFiltro

// The "Ajuda..." item (F1) of a report screen: on the screen's controls' pop-up menus, opening
// the help context through the program-wide opener.
void instalaAjuda(QWidget* tela, int contexto);

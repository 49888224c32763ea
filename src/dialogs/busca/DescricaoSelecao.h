#pragma once
#include <QList>
#include <QString>
#include <functional>

// One record of a multi-selection list.
struct RegistroSelecao {
    QString nome;
    int codigo = 0;
};

// Everything that tells one multi-selection dialog from another: its name (objectName), captions,
// records, the codes checked at opening, and what "Confirmar" and the leaving button write to
// the caller's result. TFormSelecionaRegistros shows any of them.
struct DescricaoSelecao {
    QString nome;
    QString titulo;
    QString primeiroItem; // the all-or-nothing item
    QString textoSair;    // caption of btnSair
    // Caption of the check box `chkAtivos` (checked at opening) that lists only the active
    // records; empty: no such box.
    QString somenteAtivos;
    std::function<QList<RegistroSelecao>(bool somenteAtivos)> registros;
    QList<int> marcados;
    std::function<void(const QList<int>& codigos)> confirma;
    std::function<void()> sai;
};

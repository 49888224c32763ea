#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// How a single-record search dialog looks and answers the keyboard (see TFormBusca).
struct OpcoesBusca {
    QString titulo;          // window caption
    QStringList modos;       // entries of CmbConsulta
    int modoInicial = -1;    // entry chosen at opening (-1: none)
    QList<int> modosCodigo;  // entries that take digits only
    bool situacao = false;   // shows RGAtvInatv ("Todos", "Ativos", "Inativos"; "Todos" at opening)
    bool conta = true;       // LblListados shows "Listados -> " and the row count
    int tamanhoTexto = 35;   // most characters of the filter text (0: no limit)
    bool redimensiona = false;      // a resizable window with the usual title-bar buttons
    bool cliqueVoltaAoFiltro = true; // a click on a row sends the focus back to the filter box
    bool modosEmGrupo = false; // the modes as a radio group (RGConsulta) in place of the drop-down
};
